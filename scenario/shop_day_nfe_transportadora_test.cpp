// A carrier not yet registered, met while typing an NF-e in MVNFe: F3 in the
// invoice's carrier opens the carrier register, the carrier is saved there,
// and back in the invoice its code brings its name.

#include "scenario/harness.h"
#include "scenario/notas_retaguarda.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace scenario {
namespace {

// Steps the tree cannot pass yet, each with what was seen; none at present.
const std::map<std::string, std::string> kAindaNaoNfeTransportadora = {};

const char* kNome = "TRANSPORTES DO DIA";

TEST_F(ShopDay, ProgramaNFeCadastraATransportadoraPelaNota) {
    Station& st = *station_;
    Steps steps(kAindaNaoNfeTransportadora, {&nfe});
    steps.Run("mvnfe: F3 na transportadora da nota abre o cadastro e grava", [&] {
        nfe = std::make_unique<Program>(st, "MVNFe");
        AteANotaNoMVNFe(*nfe);
        nfe->Click("cod_tra");
        nfe->Keys("{F3}");
        Espera(*nfe, R"(\| TFrmCadTransp [^\n]*\[active\])", "the carrier register");
        // It opens on a new carrier.
        Digita(*nfe, "EdtNome", kNome);
        nfe->Click("BtnGravar");
        nfe->Shot("nfe-transportadora-cadastro");
        nfe->Keys("{Esc}");
        EsperaSumir(*nfe, R"(\| TFrmCadTransp)", "the carrier register");
        const Rows t = Sql(st, "SELECT MAX(COD_TRA) FROM TRANSPORTADORA WHERE NOME_TRA = :N", {{"N", kNome}});
        Expect(!t.empty() && !t[0][0].empty(), "the carrier saved by the register");
        if (t.empty() || t[0][0].empty()) return;
        Digita(*nfe, "cod_tra", t[0][0] + "{Tab}");
        Espera(*nfe, std::string("EdtNomeTra: ") + kNome, "the new carrier's name in the invoice");
    });
    if (nfe) nfe->Stop();
}

}  // namespace
}  // namespace scenario
