#pragma once

#include "files/CSortKeys.h"
#include "files/ItemDef.h"
#include "files/NavigationHistory.h"
#include "link/Result.h"

#include <QObject>
#include <QStringList>
#include <QVector>

class ExchangeQueue;

// The state of one device page and every exchange the page has with the device: the
// device's address, the path stack of the folder shown, the items of its last listing and
// the sort keys. Exchanges run on a worker of the session's own, one at a time, in the
// order they were asked for; each is answered by a signal on the session's thread.
//
// Order guarantees:
// - busyChanged(true) comes before the first answer of a burst of exchanges,
//   busyChanged(false) after its last one;
// - a listing ends in exactly one of listed() or listFailed(). The path stack and the items
//   change together, only just before listed(); a failed listing leaves both as they were;
// - a write ends in written(); a successful delete, rename or new folder is followed by a
//   listing of the folder shown (and its listed() or listFailed()). A rename or new folder
//   onto a name the folder shown already holds is answered with ResultCode::NameExists at
//   once, without a request;
// - after cancel() or destruction no answer of an earlier exchange arrives.
class CBrowserSession : public QObject
{
    Q_OBJECT
public:
    enum class Write { Mode, Delete, Rename, NewFolder };

    // What a write did: the U-disk mode asked for first (-1: the device kind needs none) and
    // what MODE returned, then the command's own result (not run when the mode failed).
    struct WriteResult
    {
        Write write = Write::Mode;
        int mode = -1;
        Result modeResult;
        Result result;
        bool modeFailed() const { return mode >= 0 && modeResult != Result(mode); }
        bool ok() const { return !modeFailed() && result.isOk(); }
    };

    explicit CBrowserSession(QObject *parent = nullptr);
    ~CBrowserSession() override;

    // Listings taken from now on are ordered by these keys.
    CSortKeys &sortKeys() { return m_sortKeys; }

    // The address the connection check found; the session counts as connected from then on
    // until a listing times out or cannot be sent.
    void setAddress(const QString &address);
    QString address() const { return m_address; }
    bool isConnected() const { return m_connected; }
    bool isBusy() const;
    // The U-code the journal records the page's writes under, beside the address.
    void setDeviceCode(const QString &code) { m_deviceCode = code; }
    // Lists another device than the page's (the user chose to look at it): every write is
    // refused with WrongDevice before anything is sent, until setAddress() is called again.
    void viewReadOnly(const QString &address);
    bool isReadOnly() const { return m_readOnly; }

    QStringList pathStack() const { return m_pathStack; }
    QString currentPath() const { return pathOf(m_pathStack); }
    const QVector<ItemDef> &items() const { return m_items; }

    // Navigation: each lists its target and moves there only when the listing succeeds.
    // Every move to another folder goes into the history, which back and forward walk.
    void refresh();
    void goHome();
    bool goUp(); // false at the root (nothing is listed)
    void openFolder(const ItemDef &folder);
    void openPath(const QString &devicePath);
    void list(const QStringList &pathStack);
    bool goBack();    // false when there is nothing to go back to
    bool goForward(); // false when there is nothing to go forward to
    const NavigationHistory &history() const { return m_history; }

    // The entry of the folder shown whose name is name but for its case (the devices keep
    // their files on FAT), other than except; nullptr when there is none.
    const ItemDef *entryNamed(const QString &name, const ItemDef *except = nullptr) const;

    // Writes: the U-disk mode first (mode < 0: none), then the command. Each is journalled,
    // the mode step and the re-plug as well.
    void applyMode(int mode);
    void remove(const QList<ItemDef> &items, int mode);
    void rename(const ItemDef &item, const QString &newName, int mode);
    void makeFolder(const QString &name, int mode);
    void replug(bool force);

    // Drops the queued exchanges and stops the running one; none of them is answered.
    void cancel();

    // "/" followed by every further component with a "/" after it.
    static QString pathOf(const QStringList &pathStack);
    static QStringList stackOf(const QString &devicePath);

signals:
    void busyChanged(bool busy);
    void listed();
    // result: the listing's failure; isConnected() is false after a time-out.
    void listFailed(const Result &result);
    void written(const CBrowserSession::WriteResult &result);
    void replugged(bool forced, const Result &result);

private:
    struct Listing
    {
        Result result;
        QVector<ItemDef> items;
    };

    enum class Move { Go, Back, Forward };

    void list(const QStringList &pathStack, Move move);
    void onListed(const QStringList &pathStack, Move move, const Listing &listing);
    // Answers written() for a write refused before anything was sent.
    void refuseWrite(Write write, int mode, const Result &result);
    // Runs command(the device's actions) after the mode step on the worker; answers written() and
    // relists.
    template<typename Command> void postWrite(Write write, int mode, Command command);

    ExchangeQueue *m_queue;
    CSortKeys m_sortKeys;
    QString m_address;
    QString m_deviceCode;
    bool m_connected = false;
    bool m_readOnly = false;
    QStringList m_pathStack{QStringLiteral("/")};
    QVector<ItemDef> m_items;
    NavigationHistory m_history;
};

Q_DECLARE_METATYPE(CBrowserSession::WriteResult)
