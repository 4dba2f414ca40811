// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The desktop's save dialog: a file name and one of the offered file types.
// The Qt implementation shows the real dialog; tests answer it from memory.

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace tk {

struct SaveChoice
{
    QString Path;
    int Type = 0; // index into the offered types
};

class SaveDialog
{
public:
    virtual ~SaveDialog() = default;
    // types: "CSV UTF-8 (*.csv)" and the like; suggested: the folder and the
    // name to start from. Nothing when the user cancels.
    virtual std::optional<SaveChoice> Ask(const QString& title, const QString& suggested,
                                          const QStringList& types) = 0;
};

// Answers from a queue and notes every question; an empty queue cancels.
class MemorySaveDialog : public SaveDialog
{
public:
    struct Asked
    {
        QString Title;
        QString Suggested;
        QStringList Types;
    };
    std::optional<SaveChoice> Ask(const QString& title, const QString& suggested,
                                  const QStringList& types) override
    {
        asked_.append({title, suggested, types});
        if (answers_.isEmpty())
            return std::nullopt;
        return answers_.takeFirst();
    }
    void Queue(const SaveChoice& answer) { answers_.append(answer); }
    const QList<Asked>& Questions() const { return asked_; }

private:
    QList<Asked> asked_;
    QList<SaveChoice> answers_;
};

} // namespace tk
