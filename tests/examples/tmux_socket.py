"""The socket of a private tmux server: a server that ended with its last
session leaves it behind, so the tests remove it with the server."""
import os


def remove_socket(server):
    """Removes the socket of the tmux server started with -L SERVER, if any."""
    base = os.environ.get("TMUX_TMPDIR") or "/tmp"
    try:
        os.unlink(os.path.join(base, "tmux-%d" % os.getuid(), server))
    except OSError:
        pass
