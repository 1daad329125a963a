/* Preloaded into a program by the tests: writes each call of the client's
   fb_shutdown (its reason) to the file $MV_SPY_FB_SHUTDOWN, then makes it;
   with $MV_SPY_FB_SHUTDOWN_HANG set it never returns, as an engine whose
   thread never ends. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

int fb_shutdown(unsigned int timeout, const int reason) {
    int (*real)(unsigned int, const int) = (int (*)(unsigned int, const int))dlsym(RTLD_NEXT, "fb_shutdown");
    const char* file = getenv("MV_SPY_FB_SHUTDOWN");
    if (file) {
        FILE* f = fopen(file, "a");
        if (f) {
            fprintf(f, "fb_shutdown %d\n", reason);
            fclose(f);
        }
    }
    if (getenv("MV_SPY_FB_SHUTDOWN_HANG"))
        for (;;) pause();
    return real ? real(timeout, reason) : 0;
}
