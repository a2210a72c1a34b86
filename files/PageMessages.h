#pragma once

#include "files/CBrowserSession.h"

#include <QStringList>

class QWidget;

// Every box the browser page shows about a failed exchange, worded in one place.
namespace PageMessages {

// A listing that failed: a time-out or unsent request, or the device's own error.
void listFailed(QWidget *page, const Result &result);
// A write whose mode step or command failed; nothing for a success.
void writeFailed(QWidget *page, const CBrowserSession::WriteResult &result);
// A re-plug the device may not have done.
void replugFailed(QWidget *page);
// "文件选择错误，请重试。"
void badSelection(QWidget *page);

} // namespace PageMessages
