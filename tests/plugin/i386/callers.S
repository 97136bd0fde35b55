/* Callers of the plug-in's exports written as the plant's 32-bit host calls them: arguments of
 * DBSyncXE and Ex_F_RMapaRegistroPHV6 in EAX, EDX, ECX and none on the stack; SetEmpresa's double
 * pushed on the stack for the callee to remove. Each caller is an ordinary cdecl function that
 * returns ESP after the call minus ESP before it: 0 when the stack is balanced. */
    .text

/* int call_DBSyncXE(uint32_t reserved1, uint32_t reserved2, const char* params) */
    .globl call_DBSyncXE
call_DBSyncXE:
    pushl %esi
    movl %esp, %esi
    movl 8(%esi), %eax
    movl 12(%esi), %edx
    movl 16(%esi), %ecx
    call DBSyncXE
    movl %esp, %eax
    subl %esi, %eax
    movl %esi, %esp         /* an unbalanced callee must not take the return address with it */
    popl %esi
    ret

/* int call_SetEmpresa(double empresa) */
    .globl call_SetEmpresa
call_SetEmpresa:
    pushl %esi
    movl %esp, %esi
    pushl 12(%esi)          /* high word first, so the double lies in memory order */
    pushl 8(%esi)
    call SetEmpresa
    movl %esp, %eax
    subl %esi, %eax
    movl %esi, %esp         /* an unbalanced callee must not take the return address with it */
    popl %esi
    ret

/* int call_Ex_F_RMapaRegistroPHV6(uint32_t reserved, uint32_t edx): the whole of EDX is given, so
 * the byte in DL can travel with other bits above it; ECX holds rubbish, as it may. */
    .globl call_Ex_F_RMapaRegistroPHV6
call_Ex_F_RMapaRegistroPHV6:
    pushl %esi
    movl %esp, %esi
    movl 8(%esi), %eax
    movl 12(%esi), %edx
    movl $0xDEADBEEF, %ecx
    call Ex_F_RMapaRegistroPHV6
    movl %esp, %eax
    subl %esi, %eax
    movl %esi, %esp         /* an unbalanced callee must not take the return address with it */
    popl %esi
    ret

/* int call_LibExit(void) */
    .globl call_LibExit
call_LibExit:
    pushl %esi
    movl %esp, %esi
    call LibExit
    movl %esp, %eax
    subl %esi, %eax
    movl %esi, %esp         /* an unbalanced callee must not take the return address with it */
    popl %esi
    ret

    .section .note.GNU-stack,"",@progbits
