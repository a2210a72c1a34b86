#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class CDlgCompare;
}

// The outcome of comparing a device copy with a local file: "相同", "不同" with the first
// differing byte for binary files, or the differing lines of text files side by side (device
// copy on the left) with a little context.
class CDlgCompare : public QDialog
{
    Q_OBJECT
public:
    CDlgCompare(const QString &devicePath, const QString &localPath, const QByteArray &deviceCopy,
                const QByteArray &localCopy, QWidget *parent = nullptr);
    ~CDlgCompare() override;

    QString summary() const;
    int rowCount() const;

private:
    std::unique_ptr<Ui::CDlgCompare> m_ui;
};
