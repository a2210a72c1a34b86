#pragma once

#include <QDialog>
#include <QPair>
#include <QStringList>
#include <QVector>

class DatabaseWorker;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// "设备组": the library's groups of devices with their members; devices are added to a group
// (made when new) from the catalogue's devices or as typed U-codes, and taken out of it (a
// group without members is gone). Every read and write runs on the library's DatabaseWorker,
// the catalogue on its own; the window posts and redraws on the answer.
class CDlgLibraryGroups : public QDialog
{
    Q_OBJECT
public:
    explicit CDlgLibraryGroups(const QString &folder, QWidget *parent = nullptr);

    // Reads the groups afresh, keeping the one selected.
    void reload();
    // Adds the catalogue's devices selected and the U-codes typed to the group named.
    void addMembers();
    // Takes the members selected out of the group shown.
    void removeMembers();
    bool isWriting() const { return m_writing; }

signals:
    void groupsShown();
    void knownDevicesShown();
    // A group was made, changed or emptied.
    void groupsChanged();
    void messageShown(const QString &text);

private:
    using Groups = QVector<QPair<QString, QStringList>>;

    DatabaseWorker *worker() const;
    void loadKnownDevices();
    void showGroups(const Groups &groups);
    void showMembers();
    void showMessage(const QString &text);
    void setWriting(bool writing);
    void written(const QString &group, const QString &text);

    QString m_folder;
    Groups m_groups;
    QString m_wanted; // the group to select once the list comes
    bool m_writing = false;
    QListWidget *m_listGroups;
    QListWidget *m_listMembers;
    QListWidget *m_listKnown;
    QLineEdit *m_lineGroup;
    QLineEdit *m_lineCodes;
    QPushButton *m_buttonAdd;
    QPushButton *m_buttonRemove;
    QLabel *m_labelMessage;
};
