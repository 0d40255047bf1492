#include "tests/realtime/realtime_watch.h"

#include <dlfcn.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <pthread.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <cstdlib>

// glibc's own entry points, which the replacements forward to.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
}

namespace {

thread_local bool watching = false;
thread_local realtime::Forbidden counted;

void noteAllocation() {
    if (watching) ++counted.allocations;
}

using MutexLock = int (*)(pthread_mutex_t*);

MutexLock realMutexLock() {
    static const MutexLock lock =
        reinterpret_cast<MutexLock>(dlsym(RTLD_NEXT, "pthread_mutex_lock"));
    return lock;
}

MutexLock realMutexTryLock() {
    static const MutexLock lock =
        reinterpret_cast<MutexLock>(dlsym(RTLD_NEXT, "pthread_mutex_trylock"));
    return lock;
}

}  // namespace

#define REPLACES_LIBC extern "C" __attribute__((visibility("default")))

REPLACES_LIBC void* malloc(std::size_t size) {
    noteAllocation();
    return __libc_malloc(size);
}

REPLACES_LIBC void* calloc(std::size_t count, std::size_t size) {
    noteAllocation();
    return __libc_calloc(count, size);
}

REPLACES_LIBC void* realloc(void* block, std::size_t size) {
    noteAllocation();
    return __libc_realloc(block, size);
}

REPLACES_LIBC void* aligned_alloc(std::size_t alignment, std::size_t size) {
    noteAllocation();
    return __libc_memalign(alignment, size);
}

REPLACES_LIBC void* memalign(std::size_t alignment, std::size_t size) {
    noteAllocation();
    return __libc_memalign(alignment, size);
}

REPLACES_LIBC int posix_memalign(void** result, std::size_t alignment, std::size_t size) {
    noteAllocation();
    *result = __libc_memalign(alignment, size);
    return *result == nullptr ? 12 : 0;
}

REPLACES_LIBC int pthread_mutex_lock(pthread_mutex_t* mutex) {
    if (watching) ++counted.locks;
    return realMutexLock()(mutex);
}

REPLACES_LIBC int pthread_mutex_trylock(pthread_mutex_t* mutex) {
    if (watching) ++counted.locks;
    return realMutexTryLock()(mutex);
}

namespace realtime {

Watch::Watch() {
    // Resolve the forwarding targets now: dlsym itself may allocate.
    realMutexLock();
    realMutexTryLock();
    counted = {};
    watching = true;
}

Watch::~Watch() { watching = false; }

Forbidden Watch::finish() {
    watching = false;
    return counted;
}

bool runsWithoutSystemCalls(void (*work)(void*), void* context) {
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        // Only exit_group is allowed; anything else ends the child at once.
        sock_filter filter[] = {
            BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
            BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_exit_group, 0, 1),
            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS),
        };
        sock_fprog program{static_cast<unsigned short>(sizeof filter / sizeof filter[0]), filter};
        if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0) _exit(2);
        if (prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0) _exit(3);
        work(context);
        syscall(SYS_exit_group, 0);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace realtime
