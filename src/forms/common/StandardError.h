#pragma once

#include <QObject>

#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

// The application's standard error box: an error nobody handles on purpose is
// shown to the user with its message, and the program goes on. No error may
// travel through Qt's event loop (Qt does not support it, and the program would
// end), so every handler runs its body through guarded().
void showStandardError(const std::exception &error);
// The same for an error that is not a std::exception.
void showUnknownError();

template <typename Body>
void guarded(Body &&body)
{
    try {
        std::forward<Body>(body)();
    } catch (const std::exception &error) {
        showStandardError(error);
    } catch (...) {
        showUnknownError();
    }
}

// The one way the windows connect a button, a menu entry or a key to its
// handler: the handler runs inside guarded(). The handler is a member function
// of the receiver or any callable; the signal's arguments are not passed on.
//
//     connectGuarded(spdSalva, &QToolButton::clicked, this, &EditWindow::spdSalvaClick);
template <typename Sender, typename Signal, typename Receiver, typename Handler>
QMetaObject::Connection connectGuarded(Sender *sender, Signal signal, Receiver *receiver, Handler handler)
{
    return QObject::connect(sender, signal, receiver, [receiver, handler] {
        guarded([&] {
            if constexpr (std::is_member_function_pointer_v<Handler>)
                std::invoke(handler, receiver);
            else
                std::invoke(handler);
        });
    });
}
