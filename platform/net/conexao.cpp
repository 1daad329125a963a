/*
 * Walks the system's interface list until one entry qualifies, then frees it; a list that can't be
 * read counts as not connected.
 */
#include "platform/net/conexao.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace platform::net {

bool SistemaConectado() {
    ifaddrs* lista = nullptr;
    if (getifaddrs(&lista) != 0) return false;
    bool conectado = false;
    for (const ifaddrs* i = lista; i && !conectado; i = i->ifa_next) {
        // ifa_addr may be null, so this test must precede reading sa_family.
        if (!i->ifa_addr || (i->ifa_flags & IFF_LOOPBACK)) continue;
        const int familia = i->ifa_addr->sa_family;
        conectado = (i->ifa_flags & IFF_UP) && (i->ifa_flags & IFF_RUNNING) && (familia == AF_INET || familia == AF_INET6);
    }
    freeifaddrs(lista);
    return conectado;
}

}  // namespace platform::net
