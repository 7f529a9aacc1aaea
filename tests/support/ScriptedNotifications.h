#pragma once
#include <string>
#include <vector>

#include "platform/services/NotificationService.h"

// The local-notification service for tests: sends and cancels are recorded, ids count up from
// firstId, and the test says whether the game was opened from a notification.
class ScriptedNotifications : public NotificationService {
public:
    int SendNotification(const Request& request) override {
        sent.push_back(request);
        ids.push_back(nextId);
        return nextId++;
    }
    void CancelNotification(int id) override { cancelled.push_back(id); }
    bool WasOpenedFromNotification() override { return openedFromNotification; }

    int nextId = 1;
    bool openedFromNotification = false;
    std::vector<Request> sent;
    std::vector<int> ids;  // the id given to each of `sent`
    std::vector<int> cancelled;
};
