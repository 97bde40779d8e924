// The window layer is built up in this folder.
