"""One writer per format, each taking a Scene and the path to write."""
