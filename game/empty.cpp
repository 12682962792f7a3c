// Keeps a layer's library non-empty while its folder has no sources yet.
