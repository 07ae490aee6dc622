#pragma once

#include <exception>
#include <utility>

// The application's standard error box: an error nobody handles on purpose is
// shown to the user with its message, and the program goes on. Every handler of
// the windows runs its body through guarded(), so that no error travels through
// the event loop.
void showStandardError(const std::exception &error);

template <typename Body>
void guarded(Body &&body)
{
    try {
        std::forward<Body>(body)();
    } catch (const std::exception &error) {
        showStandardError(error);
    }
}
