#pragma once
// libjpeg reports fatal errors through a callback that must not return. Ours jumps back with
// longjmp to the setjmp in the C-style function that called into the library, keeping the
// library's message; no C++ object with a destructor may live in the frames that the jump
// skips, and the exception is thrown only after the jump, from ordinary C++ code.
//
// Include after <cstdio> and <jpeglib.h>.

#include <csetjmp>

namespace codecs::jpeg {

struct ErrorManager {
  jpeg_error_mgr Library;  // first, so that the library's pointer to it is a pointer to us
  std::jmp_buf Jump;
  char Message[JMSG_LENGTH_MAX];
};

inline void JumpBackWithMessage(j_common_ptr info) {
  auto* errors = reinterpret_cast<ErrorManager*>(info->err);
  info->err->format_message(info, errors->Message);
  std::longjmp(errors->Jump, 1);
}

}  // namespace codecs::jpeg
