// The source that makes the shared precompiled header; it holds nothing of its own.
