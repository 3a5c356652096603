#include "core/Async.h"

#include "core/Debounce.h"
#include "support/Wait.h"

#include <QScopeGuard>
#include <gmock/gmock.h>

namespace tolva::test {
namespace {

using testing::ElementsAre;

Task<> inner(Completion<int> value, std::vector<int>* trace, std::stop_token stop) {
    const auto unwound = qScopeGuard([&] { trace->push_back(-1); });
    trace->push_back(co_await value.wait(stop));
}

Task<> outer(Completion<int> value, std::vector<int>* trace, std::stop_token stop) {
    co_await inner(value, trace, stop);
    trace->push_back(0);
}

TEST(Async, CancellingUnwindsTheWholeChainAtOnceAndSparesOtherWaiters) {
    const Completion<int> value;
    std::vector<int> cancelled, kept;
    TaskScope scope;
    {
        const TaskScope owner;
        outer(value, &cancelled, owner.token());
        outer(value, &kept, scope.token());
    }
    EXPECT_THAT(cancelled, ElementsAre(-1));

    value.resolve(7);
    value.resolve(8);
    EXPECT_THAT(cancelled, ElementsAre(-1));
    EXPECT_THAT(kept, ElementsAre(7, -1, 0));
}

TEST(Async, BackgroundWorkDeliversItsValueUnlessItsOwnerHasGone) {
    EXPECT_EQ(*await(inBackground([] { return std::make_unique<int>(3); }, {})), 3);

    TaskScope scope;
    auto abandoned = inBackground([] {}, scope.token());
    scope.cancel();
    EXPECT_THROW(await(std::move(abandoned)), Cancelled);
    await(sleepFor(1ms, scope.token()));
}

TEST(Async, WaitingForASignalEndsWithTheSignalTheTimeOrTheSender) {
    auto sender = std::make_unique<QObject>();
    auto emitted = nextSignal(sender.get(), &QObject::objectNameChanged, {});
    sender->setObjectName("new");
    EXPECT_TRUE(await(std::move(emitted)));

    EXPECT_FALSE(await(nextSignal(sender.get(), &QObject::objectNameChanged, 1ms, {})));

    auto orphaned = nextSignal(sender.get(), &QObject::objectNameChanged, {});
    sender.reset();
    EXPECT_FALSE(await(std::move(orphaned)));
}

TEST(Debounce, FiresDuringAnEndlessBurstWhenItHasALongestWait) {
    int runs = 0;
    Debounce debounce{1h, [&] { ++runs; }, 20ms};
    EXPECT_TRUE(waitUntil([&] {
        debounce.trigger();
        return runs == 2;
    }));
}

} // namespace
} // namespace tolva::test
