// The chain's arithmetic is exact to the operation in IEEE single and double
// precision. x87 arithmetic keeps wider intermediates and rounds
// differently, so a build that would use it must not compile: on 32-bit x86
// the compiler needs -msse2 -mfpmath=sse (the project's target options give
// them).
#pragma once

#if defined(__i386__) && !defined(__SSE2_MATH__)
#error "32-bit x86 build without SSE2 arithmetic: build with -msse2 -mfpmath=sse"
#endif

#if defined(__FLT_EVAL_METHOD__) && __FLT_EVAL_METHOD__ != 0
#error "floating-point expressions are evaluated in wider precision than their type"
#endif
