// A program started with standard input, output or error closed (`2>&-`, some service
// managers) would hand those numbers to the next files it opens: a memory file taken for
// standard error, say, then written to by every library that reports a problem. Each closed one
// is opened on /dev/null first, so that no file of ours takes its number.
#pragma once

namespace tokei {

// At the very start of the program, before anything is opened.
void OpenStandardStreams();

}  // namespace tokei
