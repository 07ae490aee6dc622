#pragma once

#include <QObject>
#include <QString>

#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

// The programs' standard error box: an error nobody handles on purpose is shown
// to the user with its message, and the program goes on. No error may travel
// through Qt's event loop (Qt does not support it, and the program would end),
// so every handler of both programs runs its body through guarded(), and every
// button, menu entry, key or timer is connected through connectGuarded().

// The text the box shows for an error: a UserError's (SqlError, ReportError)
// message as it stands; for any other exception an Italian sentence, with the
// exception's own text on a line of its own for the technician.
QString standardErrorText(const std::exception &error);
// The sentence for an error that is not even a std::exception.
QString unknownErrorText();

// The caption of the box: the program's name, "Pievario" unless the program
// says otherwise (Stampa says "Stampa" at its start).
QString standardErrorCaption();
void setStandardErrorCaption(const QString &caption);

// Shows the box through the message seam.
void showStandardError(const std::exception &error);
void showUnknownError();

// Runs 'body'; an error it raises is shown in the standard error box.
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

// The same, running 'stop' before the box is shown: the box runs an event loop
// of its own, so whatever would run the failing body again (a timer, a
// repeating producer) is stopped first.
template <typename Body, typename Stop>
void guarded(Body &&body, Stop &&stop)
{
    guarded([&] {
        try {
            std::forward<Body>(body)();
        } catch (...) {
            std::forward<Stop>(stop)();
            throw;
        }
    });
}

namespace GuardedConnection {

// The slot connectGuarded() makes: it takes as many of the signal's arguments
// as the handler accepts (Qt offers them longest first), and runs the handler
// inside guarded().
template <typename Receiver, typename Handler>
struct Slot
{
    Receiver *receiver;
    Handler handler;

    template <typename... Args>
    static constexpr bool accepts()
    {
        if constexpr (std::is_member_function_pointer_v<Handler>)
            return std::is_invocable_v<const Handler &, Receiver *, Args...>;
        else
            return std::is_invocable_v<const Handler &, Args...>;
    }

    template <typename... Args, typename = std::enable_if_t<accepts<Args...>()>>
    void operator()(Args &&...args) const
    {
        guarded([&] {
            if constexpr (std::is_member_function_pointer_v<Handler>)
                std::invoke(handler, receiver, std::forward<Args>(args)...);
            else
                std::invoke(handler, std::forward<Args>(args)...);
        });
    }
};

} // namespace GuardedConnection

// The one way both programs connect a button, a menu entry, a key or a timer to
// its handler: the handler runs inside guarded(). The handler is a member
// function of the receiver or any callable; it gets the signal's arguments it
// takes (none, the first, ...).
//
//     connectGuarded(spdSalva, &QToolButton::clicked, this, &EditWindow::spdSalvaClick);
//     connectGuarded(m_spnPagina, &QSpinBox::valueChanged, this, &PreviewWindow::spnPaginaChanged);
template <typename Sender, typename Signal, typename Receiver, typename Handler>
QMetaObject::Connection connectGuarded(Sender *sender, Signal signal, Receiver *receiver, Handler handler)
{
    return QObject::connect(sender, signal, receiver, GuardedConnection::Slot<Receiver, Handler>{receiver, std::move(handler)});
}
