"""The sample models of samples/: shapes built in code, one object per format."""
