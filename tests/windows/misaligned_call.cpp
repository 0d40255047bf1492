#include "tests/windows/misaligned_call.h"

#if defined(__i386__)
// Copies the arguments below a stack pointer that is 4 bytes past a 16-byte
// boundary, calls, and puts the stack pointer back (cdecl: the caller pops).
asm(R"(
    .text
    .globl _callWithStackOffBy4
_callWithStackOffBy4:
    pushl %ebp
    movl %esp, %ebp
    pushl %esi
    pushl %edi
    movl 12(%ebp), %esi
    movl 16(%ebp), %ecx
    leal 0(,%ecx,4), %edx
    movl %esp, %edi
    subl %edx, %edi
    subl $16, %edi
    andl $-16, %edi
    addl $4, %edi
    movl %edi, %esp
    cld
    rep movsl
    movl 8(%ebp), %eax
    call *%eax
    leal -8(%ebp), %esp
    popl %edi
    popl %esi
    popl %ebp
    ret

    .globl _stackPointerAtCall
_stackPointerAtCall:
    leal 4(%esp), %eax
    ret
)");
#endif
