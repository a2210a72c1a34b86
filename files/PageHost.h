#pragma once

#include "link/UploadVerifier.h"

#include <QString>

class QAction;
class QDialog;
class QMenu;
class QPoint;
class QWidget;
struct UdiskDevDef;

// What the parts of a device page (its panel, menus, connection, navigation, answers) ask of
// the page they serve, and nothing more: its device, whether it may act now (and why not), the
// dialogs and menus it runs, and what it tells the rest of the window.
class PageHost
{
public:
    virtual ~PageHost() = default;

    // The parent of the parts' dialogs and boxes.
    virtual QWidget *pageWidget() = 0;
    virtual const UdiskDevDef &device() const = 0;
    virtual QString deviceAddress() const = 0;
    // The catalogue gave the page's device another address.
    virtual void setDeviceAddress(const QString &ip) = 0;

    // Connected, and neither a batch nor an exchange runs.
    virtual bool ready() const = 0;
    // ready(), and when the page is busy, the reason on the information line.
    virtual bool readyOrExplain() = 0;
    // The same, and not another device's files viewed read-only.
    virtual bool writableOrExplain() = 0;
    // The U-disk mode a write asks for first, or -1 when the device kind needs none.
    virtual int wantedMode() const = 0;
    virtual UploadVerifier::Mode verifyMode() const = 0;
    virtual void setVerifyMode(UploadVerifier::Mode mode) = 0;
    // A line the information line keeps across the listing that follows (a batch's summary).
    virtual void keepAcrossListing(const QString &text) = 0;

    // Dialogs, menus and folders opened for the user (tests answer them instead).
    virtual int runDialog(QDialog &dialog) = 0;
    virtual QAction *runMenu(QMenu &menu, const QPoint &globalPos) = 0;
    virtual void openLocalFolder(const QString &path) = 0;

    // What the rest of the window hears of the page.
    virtual void catalogueChanged() = 0;
    virtual void libraryAddEnded(bool ok, const QString &text) = 0;
    virtual void toolRequested(bool compare, const QString &devicePath) = 0;
};
