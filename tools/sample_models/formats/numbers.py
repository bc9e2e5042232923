"""Numbers as the text formats write them: short, and the same on every run."""


def decimal(value, places=4):
    """Fixed point with trailing zeros dropped; never "-0"."""
    text = f"{value:.{places}f}".rstrip("0").rstrip(".")
    return "0" if text in ("", "-0") else text


def byte_channel(value):
    """A colour channel from 0 to 1 as a byte."""
    return max(0, min(255, round(value * 255)))
