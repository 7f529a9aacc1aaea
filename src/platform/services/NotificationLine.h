#pragma once
#include <string>

// Where a due notification goes when the desktop cannot show it: the game's own message line,
// which the screens implement.
class NotificationLine {
public:
    virtual ~NotificationLine() = default;
    virtual void ShowNotificationLine(const std::string& title, const std::string& text) = 0;
};
