#include "pos/demo_aux.h"

#include "pos/startup.h"

#include <fiscal/paf/aac.h>
#include <fiscal/paf/chaves.h>
#include <fiscal/paf/ead.h>

#include <platform/sys/ini.h>
#include <platform/sys/paths.h>

#include <random>

namespace pos {

namespace sys = platform::sys;

void PreparaArquivoAuxiliarDemo(const std::string& home) {
    const std::string pasta = sys::IncludeTrailingPathDelimiter(home);
    const std::string arquivoChaves = sys::FindFileNoCase(pasta, "paf_chaves.ini");
    if (!sys::FileExists(arquivoChaves)) {
        fiscal::paf::TOrviPAFChaves chaves;
        std::random_device rd;
        static const char* kAlfabeto = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
        for (int i = 0; i < 24; ++i) chaves.ChaveAAC += kAlfabeto[rd() % 62];
        fiscal::paf::TOrviEAD ead;
        std::string publica;
        ead.GerarChaves(publica, chaves.ChavePrivadaPadrao);
        fiscal::paf::GravarChavesPAF(chaves, arquivoChaves);
    }
    sys::TIniFile paf(sys::FindFileNoCase(pasta, "PafEcf.ini"));
    if (!paf.ValueExists("OUTROS", "PARAMETROS") && !paf.ValueExists("OUTROS", "STRING"))
        paf.WriteString("OUTROS", "PARAMETROS", "NNN");
    const std::string aux = sys::FindFileNoCase(pasta, kArquivoAuxiliar);
    if (sys::FileExists(aux)) return;
    fiscal::paf::TOrviAAC aac;
    fiscal::paf::TOrviEAD ead;
    fiscal::paf::AplicarChavesPAF(fiscal::paf::LerChavesPAF(arquivoChaves), aac, ead);
    aac.SetNomeArquivoAux(aux);
    aac.IdentPAF().Empresa.SetCNPJ("11222333000181");
    aac.IdentPAF().Empresa.RazaoSocial = "DEMONSTRACAO";
    aac.IdentPAF().Paf.Nome = "MVNFCe";
    aac.IdentPAF().Paf.SetVersao("7.12");
    aac.SalvarArquivo();
}

}  // namespace pos
