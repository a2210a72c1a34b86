#pragma once

#include <QThread>

#include <functional>
#include <memory>
#include <vector>

// Threads that each run the same work side by side, as the lanes of a sync cycle or of its
// preview do; none outlives the object, whose destruction waits for every one.
class LaneThreads
{
public:
    LaneThreads(int count, const std::function<void()> &work);
    ~LaneThreads();
    LaneThreads(const LaneThreads &) = delete;
    LaneThreads &operator=(const LaneThreads &) = delete;

private:
    std::vector<std::unique_ptr<QThread>> m_threads;
};
