// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Desktop notifications: a summary and a body shown outside the window. The
// desktop's implementation (toolkit/dbus) sends them to the freedesktop
// notification service; tests note them in memory.

#include <QList>
#include <QString>
#include <functional>

namespace tk {

struct Notice
{
    QString Summary;
    QString Body;
};

class Notifier
{
public:
    virtual ~Notifier() = default;
    // Sends the notice; delivered is told, now or later, whether a notification
    // service took it. It is not told when the notifier is gone first.
    virtual void Send(const Notice& notice, std::function<void(bool delivered)> delivered) = 0;
};

// Notes every notice and answers as told: taken, or no service there.
class MemoryNotifier : public Notifier
{
public:
    void Send(const Notice& notice, std::function<void(bool)> delivered) override
    {
        sent_.append(notice);
        if (delivered)
            delivered(answer_);
    }
    void SetServiceAnswers(bool answers) { answer_ = answers; }
    const QList<Notice>& Sent() const { return sent_; }

private:
    QList<Notice> sent_;
    bool answer_ = true;
};

} // namespace tk
