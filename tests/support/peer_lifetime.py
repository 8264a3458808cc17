"""A peer's life tied to the test that started it. The test holds the
writing end of a pipe that is the peer's standard input; when the test ends
in any way (a crash, a kill, ctest's time-out) the system closes it, the
peer reads the end of its input, removes its folder and ends as on SIGTERM,
which also ends its server. A peer started by hand from a terminal or with
no pipe for its input is left alone."""
import os
import shutil
import signal
import stat
import sys
import threading


def end_with_parent(folder):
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
        shutil.rmtree(folder, ignore_errors=True)
        os.kill(os.getpid(), signal.SIGTERM)

    threading.Thread(target=watch, daemon=True).start()


def peer_folder():
    """The peer's folder (its first argument), its life tied to the test's
    from here on."""
    folder = sys.argv[1]
    end_with_parent(folder)
    return folder
