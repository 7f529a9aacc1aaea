#pragma once
#include <string>

#include "platform/core/Color.h"

// The local-notification service: notifications the device shows after a delay, even while the
// game is closed, and whether the game was opened by one.
class NotificationService {
public:
    struct Request {
        double delaySeconds = 0;  // s from now
        std::string title;
        std::string text;
        Color smallIconTint;
        std::string smallIcon = "bell";
    };

    virtual ~NotificationService() = default;
    // The id to cancel it by; ids are not reused.
    virtual int SendNotification(const Request& request) = 0;
    // An id that is unknown or already shown is ignored.
    virtual void CancelNotification(int id) = 0;
    // True when this start, or the latest return to the foreground, came from a notification.
    // Answers true once for each such opening.
    virtual bool WasOpenedFromNotification() = 0;
};
