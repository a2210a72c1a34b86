#pragma once

#include "platform/Translations.h"

#include <QSettings>
#include <memory>

// The user's own choices from the settings dialog ("设置"), kept in the application key
// beside the catalogue, where the client and velkorctl both can read them. The client reads
// them at start-up: a change applies at the next start.
class Preferences
{
public:
    Preferences();
    ~Preferences();

    // The interface language; FollowSystem unless the user chose one.
    Translations::Language language() const;
    void setLanguage(Translations::Language language);

    // The editor of device files opened for editing: a command line (see
    // edit/EditorCommand.h), empty for the desktop's application for the file's type.
    QString editorCommand() const;
    void setEditorCommand(const QString &command);

private:
    std::unique_ptr<QSettings> m_settings;
};
