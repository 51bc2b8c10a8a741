#include "store/instance_lock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "store_fixture.h"

namespace yy {
namespace {

using test::TempDir;

TEST(InstanceLock, OneHolderPerFolderAndTheSecondLearnsWhoHoldsIt) {
    TempDir dir, other;
    InstanceKind holder = InstanceKind::window;
    {
        auto first = InstanceLock::take(dir.path(), InstanceKind::headless, holder);
        ASSERT_TRUE(first);
        EXPECT_TRUE(InstanceLock::held_here(dir.path()));
        EXPECT_FALSE(InstanceLock::held_here(other.path()));
        EXPECT_FALSE(InstanceLock::take(dir.path(), InstanceKind::window, holder));
        EXPECT_EQ(holder, InstanceKind::headless);
        EXPECT_TRUE(InstanceLock::take(other.path(), InstanceKind::window, holder));
    }
    EXPECT_FALSE(InstanceLock::held_here(dir.path()));
    auto again = InstanceLock::take(dir.path(), InstanceKind::window, holder);
    ASSERT_TRUE(again);
    holder = InstanceKind::headless;
    EXPECT_FALSE(InstanceLock::take(dir.path(), InstanceKind::headless, holder));
    EXPECT_EQ(holder, InstanceKind::window);
    EXPECT_NE(instance_refusal(holder, dir.path()).find(dir.path().string()), std::string::npos);
}

TEST(InstanceLock, ALockLeftByAKilledProcessNeverBlocks) {
    TempDir dir;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        InstanceKind holder = InstanceKind::window;
        auto lock = InstanceLock::take(dir.path(), InstanceKind::headless, holder);
        const char said = lock ? 'y' : 'n';
        [[maybe_unused]] const ssize_t written = write(ready[1], &said, 1);
        pause();
        _exit(0);
    }
    close(ready[1]);
    char said = 0;
    ASSERT_EQ(read(ready[0], &said, 1), 1);
    close(ready[0]);
    ASSERT_EQ(said, 'y');
    InstanceKind holder = InstanceKind::window;
    EXPECT_FALSE(InstanceLock::take(dir.path(), InstanceKind::window, holder));
    EXPECT_EQ(holder, InstanceKind::headless);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    EXPECT_TRUE(std::filesystem::exists(InstanceLock::file_in(dir.path())));
    EXPECT_TRUE(InstanceLock::take(dir.path(), InstanceKind::window, holder));
}

// Deleting or replacing the file that names the holder leaves the lock where it was.
TEST(InstanceLock, NoFileRemovedOrReplacedFreesAHeldFolder) {
    TempDir dir;
    InstanceKind holder = InstanceKind::window;
    auto first = InstanceLock::take(dir.path(), InstanceKind::headless, holder);
    ASSERT_TRUE(first);
    std::filesystem::remove(InstanceLock::file_in(dir.path()));
    EXPECT_FALSE(InstanceLock::take(dir.path(), InstanceKind::headless, holder));
    EXPECT_FALSE(std::filesystem::exists(InstanceLock::file_in(dir.path())))
        << "a refused start writes nothing";
    test::write_bytes(InstanceLock::file_in(dir.path()), "headless");
    EXPECT_FALSE(InstanceLock::take(dir.path(), InstanceKind::window, holder));
    EXPECT_EQ(holder, InstanceKind::headless);
}

TEST(InstanceLock, AFolderWithoutRoomForTheFileHoldsNothingAndBlocksNothing) {
    TempDir dir;
    InstanceKind holder = InstanceKind::window;
    auto lock = InstanceLock::take(dir / "missing", InstanceKind::window, holder);
    EXPECT_TRUE(lock);
    EXPECT_FALSE(InstanceLock::held_here(dir / "missing"));
}

}  // namespace
}  // namespace yy
