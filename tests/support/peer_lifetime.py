"""A peer's life tied to the test that started it. The test holds the
writing end of a pipe that is the peer's standard input; when the test ends
in any way (a crash, a kill, ctest's time-out) the system closes it, the
peer reads the end of its input, removes its folder and ends as on SIGTERM,
which also ends its server. A peer started by hand from a terminal or with
no pipe for its input is left alone.

A folder holding a file "room" (a number of bytes) gets its login folder,
FOLDER/root, on a small filesystem of its own (tmpfs) of that size, mounted
in a mount namespace of the peer's own: only the peer and its server see it,
and it goes when the last of them ends, however they end. Root makes the
namespace; an ordinary user makes it inside a user namespace of its own. A
kernel that allows neither ends the peer with a line that starts with
NO_ROOM_OF_ITS_OWN on its standard error."""
import ctypes
import errno
import os
import shutil
import signal
import stat
import sys
import threading

NO_ROOM_OF_ITS_OWN = "no filesystem of its own for the server's folder"

_CLONE_NEWNS = 0x00020000
_CLONE_NEWUSER = 0x10000000
_MS_NOSUID, _MS_NODEV, _MS_REC, _MS_PRIVATE = 0x2, 0x4, 0x4000, 0x40000
_MNT_DETACH = 0x2


def _cannot(what, number):
    # What the kernel or its settings refuse: the test cannot be run here.
    sys.stderr.write("%s: %s: %s\n" % (NO_ROOM_OF_ITS_OWN, what, os.strerror(number)))
    sys.exit(1)


def _libc_call(what, result):
    if result != 0:
        number = ctypes.get_errno()
        if number in (errno.EPERM, errno.EACCES, errno.EINVAL, errno.ENOSYS, errno.ENOSPC, errno.EUSERS):
            _cannot(what, number)
        raise OSError(number, "%s: %s" % (what, os.strerror(number)))


def _small_root(root, size):
    # Before any thread starts: a process with threads cannot enter a user namespace.
    libc = ctypes.CDLL(None, use_errno=True)
    uid, gid = os.getuid(), os.getgid()
    _libc_call("unshare", libc.unshare(_CLONE_NEWNS if uid == 0 else _CLONE_NEWNS | _CLONE_NEWUSER))
    if uid != 0:
        for name, line in (("setgroups", "deny"), ("uid_map", "0 %d 1" % uid), ("gid_map", "0 %d 1" % gid)):
            try:
                with open("/proc/self/" + name, "w") as f:
                    f.write(line)
            except PermissionError as e:
                _cannot(name, e.errno)
    # Nothing mounted here reaches the namespace the test runs in.
    _libc_call("mount --make-rprivate /", libc.mount(b"none", b"/", None, _MS_REC | _MS_PRIVATE, None))
    _libc_call("mount tmpfs", libc.mount(b"zbroom", root.encode(), b"tmpfs", _MS_NOSUID | _MS_NODEV,
                                         ("size=%d,mode=0755" % size).encode()))


def end_with_parent(folder, small_root=None):
    try:
        if not stat.S_ISFIFO(os.fstat(0).st_mode):
            return
    except OSError:
        return

    def watch():
        try:
            while os.read(0, 4096):
                pass
        except OSError:
            pass
        if small_root:
            # The folder under it is the test's to see: removed too.
            ctypes.CDLL(None).umount2(small_root.encode(), _MNT_DETACH)
        shutil.rmtree(folder, ignore_errors=True)
        os.kill(os.getpid(), signal.SIGTERM)

    threading.Thread(target=watch, daemon=True).start()


def peer_folder():
    """The peer's folder (its first argument), its life tied to the test's
    from here on."""
    folder = sys.argv[1]
    root = None
    room = os.path.join(folder, "room")
    if os.path.exists(room):
        with open(room) as f:
            size = int(f.read())
        root = os.path.join(folder, "root")
        os.makedirs(root, exist_ok=True)
        _small_root(root, size)
    end_with_parent(folder, root)
    return folder
