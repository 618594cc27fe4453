// libheif's AV1 decoder leaves the dav1d data of a damaged AVIF behind (40
// bytes a file, inside the libraries); the leak check would stop every run at
// the first such input, so it is not counted. Leaks of our own still are.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libdav1d.so\n";
}
