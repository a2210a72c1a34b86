#pragma once

#include <QString>
#include <QVariant>

// The sync's other application settings, read like "sync_lanes": a value that is no whole
// number in range keeps the default and is logged once, so a typing error never stops the
// sync.
// - "sync_max_delete": how many of a device's files one cycle may delete before it holds
//   them all (no value: more than half of them, or more than 20, hold);
// - "sync_settle_seconds": how long a local file's size and time must stay as they are
//   before it goes out (no value: kDefaultSettleSeconds).
namespace SyncLimits {

constexpr int kDefaultSettleSeconds = 3;
constexpr int kMaxSettleSeconds = 3600;
constexpr int kMaxDeleteLimit = 1000000;
// Without a limit set: a cycle holds when it would delete more than this many of a device's
// files, or more than half of them.
constexpr int kDefaultMaxDeletions = 20;

// A whole number from 0 to max; false for anything else.
bool parse(const QString &text, int max, int *value);
// The setting's value, or fallback when it has none or a bad one.
int fromValue(const QString &key, const QVariant &value, int max, int fallback);
// -1 for the default rule.
int maxDeletionsSetting();
int settleSecondsSetting();
// Whether deleting count of a device's mirrored files holds them all: more than maxDeletions,
// or by the default rule when that is below 0. The cycle and its preview judge alike.
bool tooManyDeletions(int count, int mirrored, int maxDeletions);

} // namespace SyncLimits
