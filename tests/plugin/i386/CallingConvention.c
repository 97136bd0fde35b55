/* The export header's 32-bit declarations against callers that pass arguments as the plant's host
 * does (callers.S). The test definitions below are written as the library writes its own, with the
 * header's convention macros, so a wrong macro shows as an argument that does not arrive or as a
 * stack left unbalanced. */
#include <stdio.h>
#include <string.h>

#include "plugin/R10PhExports.h"

int call_DBSyncXE(uint32_t reserved1, uint32_t reserved2, const char* params);
int call_SetEmpresa(double empresa);
int call_Ex_F_RMapaRegistroPHV6(uint32_t reserved, uint32_t edx);
int call_LibExit(void);

static uint32_t got_reserved1, got_reserved2, got_reserved;
static const char* got_params;
static double got_empresa;
static uint32_t got_modal; /* wider than the flag: bits above the byte would show */
static int libexit_calls;

void R10PH_REGISTER_CALL DBSyncXE(uint32_t reserved1, uint32_t reserved2, const char* params) {
    got_reserved1 = reserved1;
    got_reserved2 = reserved2;
    got_params = params;
}

void R10PH_STACK_CALL SetEmpresa(double empresa) {
    got_empresa = empresa;
}

void R10PH_REGISTER_CALL Ex_F_RMapaRegistroPHV6(uint32_t reserved, uint8_t modal) {
    got_reserved = reserved;
    got_modal = modal;
}

void LibExit(void) {
    ++libexit_calls;
}

/* A host holding the exports through the header's pointer types calls them the same way. */
static const R10PH_DBSyncXE dbSyncXE = DBSyncXE;
static const R10PH_SetEmpresa setEmpresa = SetEmpresa;
static const R10PH_Ex_F_RMapaRegistroPHV6 exF = Ex_F_RMapaRegistroPHV6;
static const R10PH_LibExit libExit = LibExit;

static int failures;

#define CHECK(condition)                                                     \
    do {                                                                     \
        if (!(condition)) {                                                  \
            fprintf(stderr, "%s:%d: failed: %s\n", __FILE__, __LINE__, #condition); \
            ++failures;                                                      \
        }                                                                    \
    } while (0)

static void registerArgumentsArrive(void) {
    static const char login[] = "SERVER NAME=plant\r\nUSER NAME=R10";
    CHECK(call_DBSyncXE(0x11223344u, 0x55667788u, login) == 0);
    CHECK(got_reserved1 == 0x11223344u);
    CHECK(got_reserved2 == 0x55667788u);
    CHECK(got_params == login);
}

static void doubleArrivesAndCalleePops(void) {
    static const double companies[] = {7.0, -1.5e300, 0.0, 123456789.25};
    for (size_t i = 0; i < sizeof companies / sizeof companies[0]; ++i) {
        got_empresa = -1;
        CHECK(call_SetEmpresa(companies[i]) == 0);
        CHECK(memcmp(&got_empresa, &companies[i], sizeof(double)) == 0);
    }
}

static void modalFlagIsTheLowByteOfEdx(void) {
    static const struct {
        uint32_t edx;
        uint8_t modal;
    } cases[] = {{0x00000001u, 1}, {0x00000000u, 0}, {0xABCDEF00u, 0}, {0x12345680u, 0x80}, {0xFFFFFF01u, 1}};
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        got_modal = 0x5A;
        CHECK(call_Ex_F_RMapaRegistroPHV6(0xCAFEF00Du, cases[i].edx) == 0);
        CHECK(got_reserved == 0xCAFEF00Du);
        CHECK(got_modal == cases[i].modal);
    }
}

static void libExitTakesNothing(void) {
    CHECK(call_LibExit() == 0);
    CHECK(libexit_calls == 1);
}

static void pointerTypesCallTheSameWay(void) {
    static const char login[] = "PASSWORD=x";
    dbSyncXE(1u, 2u, login);
    CHECK(got_reserved1 == 1u && got_reserved2 == 2u && got_params == login);
    setEmpresa(42.5);
    CHECK(got_empresa == 42.5);
    exF(3u, 1);
    CHECK(got_reserved == 3u && got_modal == 1);
    libExit();
    CHECK(libexit_calls == 2);
}

int main(void) {
    registerArgumentsArrive();
    doubleArrivesAndCalleePops();
    modalFlagIsTheLowByteOfEdx();
    libExitTakesNothing();
    pointerTypesCallTheSameWay();
    if (failures != 0)
        return 1;
    puts("the 32-bit calling conventions of the exports hold");
    return 0;
}
