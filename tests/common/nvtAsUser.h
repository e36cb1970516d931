// Acting as an ordinary user in a test: a child process that drops the
// superuser's rights (to nobody, or to a given user) when the test runs as
// the superuser, or, in the test's own process, the superuser held to files'
// modes.
#pragma once

#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <pwd.h>
#include <string>
#include <sys/syscall.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace nvtTest {

// The ordinary user a test acts as: nobody under the superuser, else the
// user the test runs as.
struct User {
  uid_t uid;
  gid_t gid;
};

inline User ordinaryUser() {
  if (geteuid() != 0) return {getuid(), getgid()};
  const passwd* p = getpwnam("nobody");
  return p ? User{p->pw_uid, p->pw_gid} : User{65534, 65534};
}

// The exit status of asUser's child when it could not become the user.
const int kCannotBecomeUser = 77;

// Runs body in a child process as the ordinary user; its failures are
// reported as they happen. The child's exit status: 0 when every check held.
inline int asUser(const std::function<void()>& body) {
  fflush(stdout);
  const pid_t pid = fork();
  if (pid == 0) {
    const User u = ordinaryUser();
    if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(u.gid) != 0 || setuid(u.uid) != 0))
      _exit(kCannotBecomeUser);
    body();
    fflush(stdout);
    _exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = -1;
  if (pid < 0 || waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Whether the user uid, of the group gid and the groups more, may open the
// file at path to read it: asked in a child process that becomes that user,
// which only the superuser can make.
inline bool readableBy(const std::string& path, uid_t uid, gid_t gid, const std::vector<gid_t>& more) {
  fflush(stdout);
  const pid_t pid = fork();
  if (pid == 0) {
    if (setgroups(more.size(), more.data()) != 0 || setgid(gid) != 0 || setuid(uid) != 0) _exit(kCannotBecomeUser);
    _exit(open(path.c_str(), O_RDONLY | O_CLOEXEC) >= 0 ? 0 : 1);
  }
  int status = -1;
  if (pid < 0 || waitpid(pid, &status, 0) != pid) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// While it lives, the superuser's thread is held to files' modes as any user
// is, in this process (a window test cannot fork): the rights to pass over
// them leave its effective set, and come back after. Nothing for anyone else.
class ModesBindSuperuser {
public:
  ModesBindSuperuser() {
    if (geteuid() != 0 || syscall(SYS_capget, &_header, _saved) != 0) return;
    __user_cap_data_struct bound[2] = {_saved[0], _saved[1]};
    bound[0].effective &= ~(1u << CAP_DAC_OVERRIDE | 1u << CAP_DAC_READ_SEARCH);
    _bound = syscall(SYS_capset, &_header, bound) == 0;
  }
  ~ModesBindSuperuser() {
    if (_bound) syscall(SYS_capset, &_header, _saved);
  }
  ModesBindSuperuser(const ModesBindSuperuser&) = delete;
  ModesBindSuperuser& operator=(const ModesBindSuperuser&) = delete;
  // Whether the modes hold now: for anyone but the superuser, or once bound.
  bool holds() const { return geteuid() != 0 || _bound; }

private:
  __user_cap_header_struct _header = {_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct _saved[2] = {};
  bool _bound = false;
};

}  // namespace nvtTest
