#include "integrador/registro_log.h"

#include <platform/sys/encoding.h>
#include <platform/sys/error.h>
#include <platform/sys/paths.h>

#include <fstream>
#include <mutex>

namespace integrador {

namespace sys = platform::sys;

std::string LinhaDeLog(std::string_view mensagem, sys::TDateTime quando) {
    return sys::FormatDateTime("dd/mm/yy hh:nn:ss", quando) + "  ->  " + std::string(mensagem);
}

void EscreveLog(const std::string& arquivo, std::string_view mensagem) {
    static std::mutex m;
    const std::string linha = sys::EncodeText(LinhaDeLog(mensagem, sys::Now()), sys::TextEncoding::Windows1252) + "\r\n";
    std::lock_guard<std::mutex> trava(m);
    std::ofstream f(sys::MapWindowsPath(arquivo), std::ios::binary | std::ios::app);
    if (!f) throw sys::Exception("Não foi possível gravar o log " + arquivo);
    f << linha;
    f.flush();
    if (!f) throw sys::Exception("Não foi possível gravar o log " + arquivo);
}

}  // namespace integrador
