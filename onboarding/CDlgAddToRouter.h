#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class CDlgAddToRouter;
}

// How to put each kind of device on the user's Wi-Fi router. The client does not do it
// over the network; it only offers the sample settings file for pasting onto a USB disk.
class CDlgAddToRouter : public QDialog
{
    Q_OBJECT
public:
    explicit CDlgAddToRouter(QWidget *parent = nullptr);
    ~CDlgAddToRouter() override;

    // The sample "wifi.txt" beside the executable; without it the copy button shows an error.
    static QString sampleFilePath();

public slots:
    void on_copyExampleButton_clicked();
    void on_okButton_clicked();

private:
    std::unique_ptr<Ui::CDlgAddToRouter> ui;
};
