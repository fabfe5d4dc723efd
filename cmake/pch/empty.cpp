// The one source of the targets that only build the precompiled headers the others reuse.
