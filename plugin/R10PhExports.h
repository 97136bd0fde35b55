/* The four functions of libr10ph.so, the R10 pH record plug-in, as its hosts call them.
 *
 * Order of calls: load the library; DBSyncXE with the login (again to log in anew); SetEmpresa
 * whenever the host's company changes; Ex_F_RMapaRegistroPHV6 any number of times; LibExit;
 * unload. Every call comes from the thread that runs the host's user interface.
 *
 * Binary interface. On 32-bit x86 the host passes the arguments of DBSyncXE and
 * Ex_F_RMapaRegistroPHV6 in the registers EAX, EDX and ECX, in argument order, and nothing on the
 * stack (GCC's regparm(3)); SetEmpresa receives its double on the stack and removes it on return
 * (stdcall). On every other target the functions use the platform's C convention and the macros
 * below expand to nothing. The header compiles as C and as C++.
 *
 * Errors are not caught inside the plug-in: a failing call (a rejected login, a role that cannot be
 * enabled, the server clock that cannot be read, ...) ends with a C++ exception derived from
 * std::exception, whose what() is the database's or the plug-in's message and never holds a
 * password. A C++ host wraps each call in try/catch (const std::exception&), reads the message
 * before it unloads the library, and may call DBSyncXE again after a failed login.
 *
 * The shared objects (the session container and the two lookup dialogs) are made by the first of
 * DBSyncXE, SetEmpresa and Ex_F_RMapaRegistroPHV6, not when the library is loaded: the lookup
 * dialogs are widgets, and widgets need a Qt application, which a host without Qt does not have
 * when the loader runs the library's constructors. That first call creates the application when
 * the process has none; a host that has its own keeps it running until after LibExit. A host that
 * destroys its application first finds the plug-in's objects freed as the application went: no
 * widget outlives the application, and the process ends cleanly.
 */
#ifndef R10PH_EXPORTS_H
#define R10PH_EXPORTS_H

#include <stdint.h>

#if defined(__i386__)
#define R10PH_REGISTER_CALL __attribute__((regparm(3)))
#define R10PH_STACK_CALL __attribute__((stdcall))
#else
#define R10PH_REGISTER_CALL
#define R10PH_STACK_CALL
#endif

#if defined(R10PH_BUILDING_LIBRARY)
#define R10PH_EXPORT __attribute__((visibility("default")))
#else
#define R10PH_EXPORT
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Hands over the login and opens the session. `params` is zero-terminated text in the
 * workstation's 8-bit code page, lines of NAME=VALUE: "SERVER NAME", "USER NAME", "PASSWORD" and
 * "DEFAULT COMPANY" (the company the session starts in). The plug-in does not keep the pointer.
 * A call while a session is open closes it first and logs in anew: when the new login fails, no
 * session is left open. */
R10PH_EXPORT void R10PH_REGISTER_CALL DBSyncXE(uint32_t reserved1, uint32_t reserved2, const char* params);

/* Switches the session's company. */
R10PH_EXPORT void R10PH_STACK_CALL SetEmpresa(double empresa);

/* Creates the report form and shows it: modal (any non-zero byte) when the server's clock and the
 * workstation's agree within 3 hours, returning when the form closes; modeless at once, the form
 * living until LibExit. */
R10PH_EXPORT void R10PH_REGISTER_CALL Ex_F_RMapaRegistroPHV6(uint32_t reserved, uint8_t modal);

/* Frees the report forms still open, the lookup dialogs and the session container, which closes
 * the connection. The host calls nothing else afterwards. */
R10PH_EXPORT void LibExit(void);

/* The exports as a host that loads the library at run time holds them. */
typedef void(R10PH_REGISTER_CALL* R10PH_DBSyncXE)(uint32_t, uint32_t, const char*);
typedef void(R10PH_STACK_CALL* R10PH_SetEmpresa)(double);
typedef void(R10PH_REGISTER_CALL* R10PH_Ex_F_RMapaRegistroPHV6)(uint32_t, uint8_t);
typedef void (*R10PH_LibExit)(void);

#ifdef __cplusplus
}
#endif

#endif
