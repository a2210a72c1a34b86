#pragma once

#include <QString>
#include <QVariant>

// How many devices a sync cycle works on at once: each device gets a lane of its own, up to
// this many at a time. The application setting "sync_lanes" says how many, for the window
// and velkorctl alike; velkorctl sync --lanes overrides it for one run.
namespace SyncLanes {

constexpr int kDefault = 16;
constexpr int kMax = 64;

// A whole number from 1 to kMax; false for anything else.
bool parse(const QString &text, int *lanes);
// What the setting asks for: no value keeps kDefault, and so does any value parse() refuses
// (it is logged once), so that a typing error never stops the sync.
int fromValue(const QVariant &value);
// fromValue() of the application setting "sync_lanes".
int setting();

} // namespace SyncLanes
