// A stock count put right in the back office through the windows its code
// fields open: the adjustment's reason registered with F3 and chosen with F2,
// the location and the product chosen with F2 from their lookups, one line
// saved, and the product's stock grown by it.

#include "scenario/harness.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace scenario {
namespace {

const std::map<std::string, std::string> kAindaNaoAcerto = {};

const char* kAcerto = R"(\| TFrmAcertoEstoque[^\n]*\[active\])";

// The three steps build on one another in the same program: the reason registered first is chosen
// in the second, whose saved header gives the adjustment that the third adds its line to.
TEST_F(ShopDay, AcertoDeEstoquePelasConsultasDosCampos) {
    Station& st = *station_;
    Steps steps(kAindaNaoAcerto, {&ret});
    const Rows agua = Sql(st, "SELECT COD_PRO FROM PRODUTO WHERE CODIGO_BARRA_PRO = :B", {{"B", kAgua}});
    // With no row found, "?" stands in so that the missing row is not read here; the first step
    // then fails on the row count.
    const std::string codAgua = agua.empty() ? std::string("?") : agua[0][0];
    // Read before any window is opened, as the base for the comparison at the end.
    const double antes = Estoque(st, codAgua);

    steps.Run("acerto: o motivo cadastrado pelo F3 do seu campo", [&] {
        Expect(agua.size() == 1, "the demo's water");
        EntraNaRetaguarda(st, ret);
        ret->Click("Controle de Estoque > Acerto de Estoque");
        Espera(*ret, kAcerto, "the stock adjustment");
        ret->Click("EdtCodMot");
        ret->Keys("{F3}");
        Espera(*ret, R"(\| TFrmCadMotivo[^\n]*\[active\])", "the reasons' register");
        Digita(*ret, "EdtNome", "CONTAGEM CENARIO");
        ret->Click("ComboMotivo");
        // Home goes to the first entry whatever was selected before, and the wait that follows
        // confirms which one it is.
        ret->Keys("{Home}{Enter}");
        Espera(*ret, "ComboMotivo: ENTRADA", "a reason that adds stock");
        ret->Keys("{F6}");
        const std::string m = Junta(MensagensAgora(*ret));
        // "rro" catches both "Erro" and "erro"; a box without it is let through.
        Expect(m.find("rro") == std::string::npos, "the reason saved:\n" + m);
        // The database is asked too: the choice shown as ENTRADA must be stored as "E", since the
        // final check counts on stock being added.
        const Rows r = Sql(st, "SELECT ENTSAI_MOT FROM MOTIVO_ACERTO WHERE NOME_MOT = 'CONTAGEM CENARIO'");
        Expect(r.size() == 1 && r[0][0] == "E", "the reason stored as an entry");
        ret->Keys("{Esc}");
        EsperaSumir(*ret, R"(\| TFrmCadMotivo)", "the reasons' register");
        Espera(*ret, kAcerto, "back in the stock adjustment");
    });
    // F2 in a header field, the lookup's whole list, the row chosen: the name shown.
    const auto escolhePeloF2 = [&](const std::string& campo, const std::string& janela, const std::string& linha,
                                   const std::string& nome) {
        ret->Click(campo);
        ret->Keys("{F2}");
        // Both lookups share the class TFrmConsTabela, so the name after it tells which one is
        // open.
        Espera(*ret, R"(\| TFrmConsTabela )" + janela + R"([^\n]*\[active\])", janela);
        ret->Click("BtnOK");
        // `linha` is a regular expression set right after the row number, which is why the callers
        // escape the bar between columns. The reason's pattern starts with `[^\n]*` because its
        // code is not known to the test.
        Espera(*ret, R"(\[\d+\*?\]: )" + linha, "the row listed in " + janela);
        ret->Click("BtnLocalizar");
        EsperaSumir(*ret, R"(\| TFrmConsTabela )" + janela, janela);
        Espera(*ret, nome, "the chosen row's name");
    };
    steps.Run("acerto: motivo e local escolhidos pelo F2", [&] {
        escolhePeloF2("EdtCodMot", "FrmConsMotivo", "[^\\n]*CONTAGEM CENARIO", "EdtNomeMot: CONTAGEM CENARIO");
        escolhePeloF2("EdtCodLocal", "FrmConsLocaisEstoque", "1 \\| LOJA", "EdtNomeLocal: LOJA");
        ret->Shot("acerto-01-cabecalho");
        ret->Keys("{F6}");
        const std::string m = Junta(MensagensAgora(*ret));
        // Besides errors, a box with "Digite" fails the step.
        Expect(m.find("rro") == std::string::npos && m.find("Digite") == std::string::npos, "the header saved:\n" + m);
        // The first digit must be 1 to 9, so a code still at 0 does not count as saved.
        Espera(*ret, R"(cod_ace: [1-9])", "the adjustment's code");
    });
    steps.Run("acerto: o produto pelo F2 e a linha gravada", [&] {
        ret->Click("EdtCodPro");
        ret->Keys("{F2}");
        Espera(*ret, R"(\| TFrmConsProd[^\n]*\[active\])", "the product lookup");
        ret->Click("ComboCons");
        // Home and one Down pick the second entry, which the wait confirms to be NOME.
        ret->Keys("{Home}{Down}{Enter}");
        Espera(*ret, "ComboCons: NOME", "the search by name");
        Digita(*ret, "EdtCons", "AGUA");
        ret->Click("BtnOk");
        // The bar after the code closes it: 2704 would not match a row whose code is 27041. The
        // `\b` in the wait on EdtCodPro does the same.
        Espera(*ret, R"(\[\d+\*?\]: )" + codAgua + R"( \| )", "the water found");
        ret->Click("BtnLocalizar");
        EsperaSumir(*ret, R"(\| TFrmConsProd)", "the product lookup");
        Espera(*ret, "EdtCodPro: " + codAgua + "\\b", "the water's code");
        Espera(*ret, "EdtNomePro: AGUA", "the water's name");
        Digita(*ret, "EdtQuant", "5");
        ret->Click("BtnGrava");
        const std::string m = Junta(MensagensAgora(*ret));
        Expect(m.find("rro") == std::string::npos, "the line saved:\n" + m);
        // The new line must be number 1, the first of this adjustment, and hold the water's code.
        Espera(*ret, R"(DBGrid1 \[\d+\*?\]: 1 \| )" + codAgua + R"( \| )", "the line in the grid");
        ret->Shot("acerto-02-linha");
        // The stock is read from the database again and compared exactly: 48 before must give 53
        // now.
        Expect(Estoque(st, codAgua) == antes + 5, "the water's stock grown by 5: " + Valor(Estoque(st, codAgua)) +
                                                      " after " + Valor(antes));
        ret->Click("BtnSair");
        EsperaSumir(*ret, R"(\| TFrmAcertoEstoque)", "the stock adjustment");
    });
}

}  // namespace
}  // namespace scenario
