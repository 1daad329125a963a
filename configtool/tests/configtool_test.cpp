// MVVelkastoConfigNew through its real start: a station folder (catalogue,
// keys, settings), a database made from db/ named as the server's, the
// virtual printer of the program folder, the wizard driven page by page.
#include "configtool/programa.h"
#include "configtool/tests/ferramenta.h"

#include <common/conta_banco.h>
#include <common/dialog.h>
#include <db/testing/temp_database.h>
#include <devices/ecf/component/ecf.h>
#include <devices/ecf/emulated/ecfvirtual.h>
#include <fiscal/paf/aac.h>
#include <fiscal/paf/chaves.h>
#include <fiscal/paf/ead.h>

#include <platform/db/lookup.h>
#include <platform/db/testing/firebird_server.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/ini.h>
#include <platform/sys/paths.h>
#include <platform/sys/process.h>
#include <platform/ui/testing/uitest.h>

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <thread>

namespace configtool {
namespace {

namespace sys = platform::sys;
namespace ui = platform::ui;

// Reads the file whole and in binary, so signed content is not altered. A missing file gives an
// empty text, which makes the searches on it fail.
std::string Le(const std::string& arquivo) {
    std::ifstream f(arquivo, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// With MV_CONFIGTOOL_PNG_DIR set and not empty the pictures go to that folder and outlive the
// test; otherwise they go to the test's temporary folder.
std::string Png(const sys::TempFolder& pasta, const std::string& nome) {
    const char* dir = std::getenv("MV_CONFIGTOOL_PNG_DIR");
    return (dir && *dir ? sys::IncludeTrailingPathDelimiter(dir) : pasta.Path()) + nome;
}

using configtool::testing::Ferramenta;
using configtool::testing::kChaveParametros;
using configtool::testing::Descriptografa;


// Goes through the whole wizard once, then checks what each step left behind in the database, the
// ini files and the signed files, and at last repeats the set-up over the register that now
// exists. The steps build on each other, so their order matters.
TEST_F(Ferramenta, UmaEstacaoDoInicioAoFimComAImpressoraVirtual) {
    EXPECT_EQ(f->Caption(), "Configurador MVPDV");
    EXPECT_EQ(f->ClientWidth(), 577);
    EXPECT_EQ(f->ClientHeight(), 332);
    EXPECT_EQ(f->Paginas->ActivePage(), f->Default);
    EXPECT_EQ(f->edtVersao->Text(), "7.11.0.0");
    SavePng(*f, Png(home, "configtool_0_default.png"));

    // The accepted password is "admin-teste"; only the capital A differs.
    f->edtSenha->SetText("Admin-teste");  // case counts
    // The answer is prepared before the click, because the message box is modal and the click does
    // not return until it closes.
    Caixa();
    f->sSpeedButton1->Click();
    ASSERT_EQ(caixas.size(), 1u);
    EXPECT_EQ(caixas[0], "Senha de Admin incorreta|MVPDV Configurador");
    EXPECT_EQ(f->Paginas->ActivePage(), f->Default);

    Conecta();
    // Only the start is compared, since the machine's name follows it.
    EXPECT_EQ(f->lblComputador->Caption().rfind("Configurando PC :  ", 0), 0u);
    EXPECT_FALSE(f->btnConectar->Enabled());
    EXPECT_TRUE(f->btnLimpa->Visible());
    // Typed keys go to the control that has the focus.
    Focus(*f->edtNumCaixa);
    Type("7x\b");  // a letter and backspace change nothing
    EXPECT_EQ(f->edtNumCaixa->Text(), "7");
    SavePng(*f, Png(home, "configtool_1_servidor.png"));
    // Clears what was typed above, so that GravaCaixa starts on an empty field.
    f->edtNumCaixa->SetText("");
    GravaCaixa("7");
    // The description is made from the number, padded to three digits.
    EXPECT_EQ(Caixa7("DESC_CAI"), "CAIXA 007");
    EXPECT_EQ(Caixa7("CAMINHO_BANCO"), f->Configurador().PCNomeRede + ":C:\\MVVelkasto\\DATABASE\\PAFECF.GDB");
    // Three defaults of a new register in one comparison: drawer index 3, truncation S and 5 days.
    EXPECT_EQ(Caixa7("INDICE_GAVETA") + Caixa7("TRUNCAR_CAI") + Caixa7("DIAS_ATUALIZACAO_PAF"), "3S5");
    // The ini file must agree with the row just written: the same register and company, and the
    // tool's own local path.
    sys::TIniFile paf(home.File("PafEcf.ini"));
    EXPECT_EQ(paf.ReadString("ConfiguracaoLocal", "CaminhoBancoPAF"), "C:\\MVVelkasto\\database\\pafecf.gdb");
    EXPECT_EQ(paf.ReadString("ConfiguracaoLocal", "Caixa"), "7");
    EXPECT_EQ(paf.ReadString("ConfiguracaoLocal", "Empresa"), "1");
    EXPECT_EQ(paf.ReadString("ConfiguracaoLocal", "OFFLINE"), "0");

    Marca(kMarcaVirtual);
    SavePng(*f, Png(home, "configtool_2_impressora.png"));
    f->btnConfig->Click();
    // If the printer step stopped on a message, the last box is shown as the reason.
    ASSERT_EQ(f->Paginas->ActivePage(), f->Adicionais) << (caixas.empty() ? "" : caixas.back());
    // Joins a tax group's two indexes for register 7 as "INDICE_ECF/INDICE_R03", so one text
    // checks both.
    const auto indice = [&](const std::string& grupo) {
        return Um("SELECT I.INDICE_ECF || '/' || I.INDICE_R03 FROM INDICE_ECF I JOIN GRUPO_ICMS G ON G.COD_GRP = "
                  "I.COD_GRP WHERE I.COD_EMP = 1 AND I.COD_CAI = 7 AND G.NOME_GRP = '" + grupo + "'");
    };
    // The virtual printer keeps F1, I1, N1, FS1, IS1 and NS1 at positions 1-6.
    EXPECT_EQ(indice("TRIBUTADO ICMS 18%"), "18T/07T1800");
    // The first six positions are taken, so the ICMS rate gets 07 and this one 08. The second part
    // is the position, the letter and the rate with two decimals: 08, S and 5.00 give "08S0500".
    EXPECT_EQ(indice("TRIBUTADO ISS 5%"), "5S/08S0500");
    EXPECT_EQ(estacao::IndiceR03Aliquota(1, 'T', 18), "01T1800");  // the same rate at position 01
    // Tax substitution is no percentage, so it points to the printer's fixed F1 and not to a
    // numbered position.
    EXPECT_EQ(indice("SUBSTITUICAO ICMS"), "FF/F1");
    EXPECT_EQ(Um("SELECT COUNT(*) FROM INDICE_ECF WHERE COD_EMP = 1 AND COD_CAI = 7"), "18");
    EXPECT_FALSE(Caixa7("R01_NUMERO_SERIE").empty());
    EXPECT_EQ(Caixa7("R01_MARCA_ECF"), "ECF VIRTUAL");
    EXPECT_EQ(Caixa7("R01_TIPO_ECF"), "ECF-IF");

    f->chkDavA4->SetChecked(true);
    // The address is left empty on purpose: the register must still be saved with TEF on.
    f->rgtef->SetItemIndex(1);  // VeS Pague with no address
    // Index 0 means two decimals and index 1 three; the row is checked for the 3 further down.
    f->rgCasasPreco->SetItemIndex(1);
    SavePng(*f, Png(home, "configtool_3_adicionais.png"));
    Caixa();
    f->sSpeedButton4->Click();
    // One box for the wrong password and one for the end: no step between them showed a message.
    ASSERT_EQ(caixas.size(), 2u);
    EXPECT_EQ(caixas[1], "Arquivo Gravado com Sucesso em:\nMVPDvGen.txt|MVPDV Configurador");
    // Reset: page 0, every field empty, the server usable again.
    EXPECT_EQ(f->Paginas->ActivePage(), f->Default);
    EXPECT_EQ(f->edtSenha->Text(), "");
    EXPECT_TRUE(f->btnConectar->Enabled());
    // The reset also drops the connection, so the next pass has to connect again.
    EXPECT_FALSE(f->Configurador().Conectado());

    // The bars keep the empty address visible between the S and the shop's 6.
    EXPECT_EQ(Caixa7("TEF_CAI") + "|" + Caixa7("IP_SERVIDOR_TEF") + "|" + Caixa7("ID_LOJA_TEF"), "S||6");
    // Quantity with 2 decimals, unit price with the 3 chosen above, and truncation still S.
    EXPECT_EQ(Caixa7("CASAS_DECIMAIS") + Caixa7("CASAS_DECIMAIS_UNITARIO") + Caixa7("TRUNCAR_CAI"), "23S");
    sys::TIniFile paf2(home.File("PafEcf.ini"));
    // The ini holds the model as the enumeration's number, so the expected text is built from the
    // enumeration and not typed in.
    EXPECT_EQ(paf2.ReadString("ECF", "MODELO"),
              std::to_string(static_cast<int>(devices::ecf::TOrviECFModelo::ecfECFVirtual)));
    EXPECT_EQ(paf2.ReadString("ECF", "PORTA"), "ArquivoECF.txt");
    EXPECT_EQ(paf2.ReadString("ECF", "TIMEOUT") + paf2.ReadString("ECF", "INTERVALO") + paf2.ReadString("ECF", "LINHAS"),
              "31000");
    EXPECT_FALSE(paf2.ReadString("ECF", "VELOCIDADE").empty());
    // The options are stored encrypted, so they are compared after decryption with the parameters'
    // key.
    EXPECT_EQ(Descriptografa(paf2.ReadString("OUTROS", "STRING"), kChaveParametros), "SNN");
    // A key the tool does not use must survive its writing to the same ini file.
    EXPECT_EQ(paf2.ReadString("ConfiguracaoLocal", "ChaveQueFica"), "mantida");

    // The auxiliary file opens with the key and authorises the printer read.
    fiscal::paf::TOrviAAC aac;
    fiscal::paf::TOrviEAD ead;
    // The keys have to be in place before AbrirArquivo, which reads an encrypted file.
    fiscal::paf::AplicarChavesPAF(fiscal::paf::LerChavesPAF(home.File("paf_chaves.ini")), aac, ead);
    aac.SetNomeArquivoAux(home.File("config_paf.mvpdv"));
    aac.AbrirArquivo();
    ASSERT_EQ(aac.IdentPAF().ECFsAutorizados.Count(), 1);
    // The printer authorised in the file must be the very one stored in the register's row.
    EXPECT_EQ(aac.IdentPAF().ECFsAutorizados[0]->NumeroSerie, Caixa7("R01_NUMERO_SERIE"));
    // The A4 option ticked above selects the non-fiscal DAV and leaves the one on the fiscal
    // printer off.
    EXPECT_TRUE(aac.IdentPAF().Paf.RealizaDAVNaoFiscal);
    EXPECT_FALSE(aac.IdentPAF().Paf.RealizaDAVECF);
    EXPECT_EQ(aac.IdentPAF().NumeroLaudo, "ABC1234");

    // The N file: N2 with VERSAO 71100, signed with the pair's private key.
    const std::string lista = Le(home.File("MVPDvGen.txt"));
    EXPECT_NE(lista.find("N2ABC1234"), std::string::npos);
    EXPECT_NE(lista.find("71100"), std::string::npos);
    fiscal::paf::TOrviEAD verifica;
    // Only the public key is supplied, which is enough to verify; the signature itself was made
    // with the private one.
    verifica.OnGetChavePublica = [&](std::string& chave) { chave = publica; };
    EXPECT_TRUE(verifica.VerificarEADArquivo(home.File("MVPDvGen.txt")));

    // "Corrigir GT" reads the printer PafEcf.ini names (the virtual one) back into the file.
    std::remove(home.File("config_paf.mvpdv").c_str());
    // The reset emptied the password field, so it is typed again before each new operation.
    f->edtSenha->SetText("admin-teste");
    Caixa();
    f->btnCorrigeGT->Click();
    // The printer is configured by now, so the missing auxiliary file is what stops the
    // correction.
    EXPECT_EQ(caixas.back(), "Erro arquivo Auxiliar|MVPDV Configurador");
    Conecta();
    // This answer is for the question about the existing register, which GravaCaixa brings up.
    Caixa();  // the register exists: asked, and yes
    GravaCaixa("7");
    EXPECT_EQ(caixas.back(), "Caixa já Existe deseja proceguir?|MVPdv Configurador");
    Marca(kMarcaVirtual);
    f->btnConfig->Click();
    ASSERT_EQ(f->Paginas->ActivePage(), f->Adicionais);
    Caixa();
    // Finishing writes config_paf.mvpdv again, which the correction below needs.
    f->sSpeedButton4->Click();
    f->edtSenha->SetText("admin-teste");
    f->edtVersao->SetItemIndex(1);
    Caixa();
    f->btnCorrigeGT->Click();
    EXPECT_EQ(caixas.back(), "Processo Concluido com Sucesso|MVPDV Configurador");
    // A fresh reader with its own keys, so nothing read earlier can answer for the file's present
    // content.
    fiscal::paf::TOrviAAC depois;
    fiscal::paf::TOrviEAD ead2;
    fiscal::paf::AplicarChavesPAF(fiscal::paf::LerChavesPAF(home.File("paf_chaves.ini")), depois, ead2);
    depois.SetNomeArquivoAux(home.File("config_paf.mvpdv"));
    depois.AbrirArquivo();
    EXPECT_EQ(depois.IdentPAF().Paf.Versao(), "7.10.0.0");
    // The tool's own PAF identity (PafEcf.ini names none here).
    EXPECT_EQ(depois.IdentPAF().VersaoER, "2.01");
    EXPECT_EQ(depois.IdentPAF().Paf.PrincipalExe.Nome(), "MVVelkasto.exe");
    ASSERT_EQ(depois.IdentPAF().ECFsAutorizados.Count(), 1);
    EXPECT_EQ(depois.IdentPAF().ECFsAutorizados[0]->NumeroSerie, Caixa7("R01_NUMERO_SERIE"));
}

// Finishing saves the register first and only then needs the main program's file. The test fixes
// what is kept and what is not written when that file is missing.
TEST_F(Ferramenta, SemOProgramaPrincipalConcluirParaDepoisDoCaixa) {
    Conecta();
    GravaCaixa("7");
    Marca(kMarcaVirtual);
    f->btnConfig->Click();
    ASSERT_EQ(f->Paginas->ActivePage(), f->Adicionais);
    // Removed only now, after the printer step, so that the finishing step is the one that fails.
    std::remove(home.File("MVVelkasto.exe").c_str());
    f->rgtef->SetItemIndex(2);  // NTK
    Caixa();
    f->sSpeedButton4->Click();
    ASSERT_EQ(caixas.size(), 1u);
    EXPECT_NE(caixas[0].find("MVVelkasto.exe"), std::string::npos) << caixas[0];
    EXPECT_EQ(f->Paginas->ActivePage(), f->Adicionais);  // not reset
    // The register already has its card settings: TEF on, and 1 as the shop for this client, where
    // the other client gets 6.
    EXPECT_EQ(Caixa7("TEF_CAI") + Caixa7("ID_LOJA_TEF"), "S1");
    // Neither the auxiliary file nor the signed list may be left behind, and the ini must not name
    // a printer yet.
    EXPECT_FALSE(sys::FileExists(home.File("config_paf.mvpdv")));
    EXPECT_FALSE(sys::FileExists(home.File("MVPDvGen.txt")));
    EXPECT_EQ(sys::TIniFile(home.File("PafEcf.ini")).ReadString("ECF", "MODELO"), "");
}

// One register per NFC-e series: a new register takes a free one (its number
// when free), an existing register whose series another register has is refused.
TEST_F(Ferramenta, ConfigurarCaixaDaUmaSerieLivreERecusaASerieDeOutroCaixa) {
    // Register 2 holds series 9, so that a new register 9 cannot take the series of its own
    // number.
    Sql("INSERT INTO CAIXA (COD_CAI, COD_EMP, DESC_CAI, NFCE_SERIE) VALUES (2, 1, 'BALCAO 2', 9)");
    // Register 8 shares series 1 with register 1, the clash that the last part of the test meets.
    Sql("INSERT INTO CAIXA (COD_CAI, COD_EMP, DESC_CAI, NFCE_SERIE) VALUES (8, 1, 'BALCAO 8', 1)");
    Conecta();
    GravaCaixa("7");
    // Nobody has series 7, so the new register gets its own number.
    EXPECT_EQ(Caixa7("NFCE_SERIE"), "7");
    f->LimpaTudo();
    Conecta();
    GravaCaixa("9");  // 9 is register 2's, 1 register 1's: the lowest free one
    EXPECT_EQ(Um("SELECT NFCE_SERIE FROM CAIXA WHERE COD_EMP = 1 AND COD_CAI = 9"), "2");
    f->LimpaTudo();
    Conecta();
    // Two answers are prepared for one click: the question about the existing register, then the
    // refusal.
    Caixa();  // register 8 exists: yes
    Caixa();  // and its series is register 1's
    // The number is typed and the button clicked directly, because this time the page is expected
    // not to move on.
    Focus(*f->edtNumCaixa);
    Type("8");
    f->btnGravaCaixa->Click();
    ASSERT_EQ(caixas.size(), 2u);
    EXPECT_EQ(caixas[1], "A série 1 da NFC-e já é usada pelo caixa 1 (CAIXA 001). Cada caixa precisa de uma série "
                         "própria.|MVPDV Configurador");
    EXPECT_EQ(f->Paginas->ActivePage(), f->ConfigServidor);
    EXPECT_EQ(Um("SELECT DESC_CAI FROM CAIXA WHERE COD_EMP = 1 AND COD_CAI = 8"), "BALCAO 8");  // nothing written
    // Still the register of the last successful set-up: the refusal comes before the ini is
    // written.
    EXPECT_EQ(sys::TIniFile(home.File("PafEcf.ini")).ReadString("ConfiguracaoLocal", "Caixa"), "9");
}

// Register 7's row, column by column ("NOME=valor").
std::map<std::string, std::string> LinhaDoCaixa7(platform::db::Database& db) {
    // The names come from Firebird's system table in column order and are paired by position with
    // the SELECT * below. TRIM removes the padding of RDB$FIELD_NAME.
    std::vector<std::string> nomes;
    for (const auto& r : platform::db::QueryRows(db, "SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE "
                                                     "RDB$RELATION_NAME = 'CAIXA' ORDER BY RDB$FIELD_POSITION"))
        nomes.push_back(r.At(0).AsString());
    const auto linha = platform::db::QueryRow(db, "SELECT * FROM CAIXA WHERE COD_EMP = 1 AND COD_CAI = 7");
    std::map<std::string, std::string> r;
    // A missing register gives an empty map. Null is written as "<null>" so that it cannot pass
    // for an empty text.
    for (std::size_t i = 0; linha && i < nomes.size() && i < linha->Size(); ++i)
        r[nomes[i]] = linha->At(i).IsNull() ? "<null>" : linha->At(i).AsString();
    return r;
}

// An existing register configured again (another printer chosen, one option
// changed) keeps every other setting: the options page starts from its row.
TEST_F(Ferramenta, ConfigurarDeNovoUmCaixaMudaSoOQueFoiMudado) {
    // The values differ from a new register's defaults: truncation N instead of S and drawer index
    // 1 instead of 3. A set-up that fell back to the defaults would show at once.
    Sql("INSERT INTO CAIXA (COD_CAI, COD_EMP, DESC_CAI, NFCE_SERIE, TEF_CAI, IP_SERVIDOR_TEF, ID_LOJA_TEF, "
        "ID_TERMINAL_TEF, CASAS_DECIMAIS, CASAS_DECIMAIS_UNITARIO, TRUNCAR_CAI, INDICE_GAVETA, CORTA_PAPEL, "
        "TAMANHO_DESC_CUPOM, IMPRIME_FICHA, EXPORTAR_DADOS) VALUES (7, 1, 'CAIXA 007', 7, 'S', '10.0.0.5', '6', "
        "'T01', 3, 3, 'N', 1, 'S', 40, 'S', 'N')");
    struct Caso {
        const char* nome;
        std::function<void()> muda;  // on the options page
        // The columns expected to change with their new values; a column not named here must keep
        // its old one.
        std::map<std::string, std::string> mudou;
    };
    // The cases run on the same row, one after the other, and the card client is switched off last
    // because the earlier ones check its settings on the page.
    const Caso casos[] = {
        {"nothing changed", [] {}, {}},
        {"the price's decimals", [&] { f->rgCasasPreco->SetItemIndex(0); }, {{"CASAS_DECIMAIS_UNITARIO", "2"}}},
        {"the card client off", [&] { f->rgtef->SetItemIndex(0); },
         {{"TEF_CAI", "N"}, {"IP_SERVIDOR_TEF", ""}, {"ID_LOJA_TEF", ""}, {"ID_TERMINAL_TEF", ""}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Read again for each case, as it starts from what the case before left: after the second
        // one the unit price has 2 decimals.
        const auto antes = LinhaDoCaixa7(tdb.Db());
        f->LimpaTudo();
        Conecta();
        Caixa();  // the register exists: yes
        GravaCaixa("7");
        Marca(kMarcaVirtual);
        f->btnConfig->Click();
        ASSERT_EQ(f->Paginas->ActivePage(), f->Adicionais) << (caixas.empty() ? "" : caixas.back());
        if (antes.at("TEF_CAI") == "S") {
            // The page must show the stored settings before anything is changed, since finishing
            // writes back what the page holds.
            EXPECT_EQ(f->rgtef->ItemIndex(), 1);  // VeS Pague, as the row has it
            EXPECT_EQ(f->edtIp->Text(), "10.0.0.5");
        }
        c.muda();
        Caixa();
        f->sSpeedButton4->Click();
        ASSERT_EQ(f->Paginas->ActivePage(), f->Default) << caixas.back();
        auto depois = LinhaDoCaixa7(tdb.Db());
        // Goes through all columns of the row, so a new column is covered without touching the
        // test. Besides the printer's columns it leaves out CAMINHO_BANCO, which the register step
        // writes with this machine's name.
        for (const auto& [coluna, valor] : antes) {
            // The printer's identification is the printer step's.
            if (coluna.rfind("R01_", 0) == 0 || coluna == "CODIGO_NACIONAL_IDENTIFICACAO" || coluna == "CAMINHO_BANCO")
                continue;
            const auto m = c.mudou.find(coluna);
            EXPECT_EQ(depois.at(coluna), m == c.mudou.end() ? valor : m->second) << coluna;
        }
    }
}

TEST_F(Ferramenta, TituloDicaDoServidorPontoEAVersaoDosProgramas) {
    EXPECT_EQ(programa.Title(), "Configurador MVPDV");
    EXPECT_EQ(f->lblDicaServidor->Caption(),
              "Use . (ponto) para o banco deste computador, como na estação de demonstração.");
    EXPECT_EQ(f->edtVersao->Items().Items(), (std::vector<std::string>{"7.11.0.0", "7.10.0.0"}));
    // The station's versao.txt (the demo station writes the database's): its version first.
    programa.Stop();
    std::ofstream(home.File("versao.txt")) << "[Controle]\nversao=7\nRelease=12\n";
    // Start returns an exit code only when the program should end; here it must return none.
    ASSERT_FALSE(programa.Start({}));
    // Stop destroyed the first window, so the fixture's pointer is taken anew before any use.
    f = programa.Janela();
    f->Show();
    EXPECT_EQ(f->edtVersao->Items().Items(), (std::vector<std::string>{"7.12.0.0", "7.11.0.0", "7.10.0.0"}));
    EXPECT_EQ(f->edtVersao->Text(), "7.12.0.0");
}

TEST_F(Ferramenta, CaminhoBancoComOServidorLidoPelosProgramas) {
    Conecta();
    f->Configurador().GravaInis("srv01", 1, 7);
    sys::TIniFile dovu(home.File("dovuzazodav.ini"));
    EXPECT_EQ(dovu.ReadString("ConfiguracaoLocal", "SERVIDOR"), "srv01");
    // The server is put in front of the path, so a reader that knows only CaminhoBanco still finds
    // the host.
    EXPECT_EQ(dovu.ReadString("ConfiguracaoLocal", "CaminhoBanco"), "srv01:" + tdb.Path());
    // Read with the host inside or as a bare path beside SERVIDOR: the same place.
    const auto local = common::LeLocalDoBanco(dovu);
    EXPECT_EQ(local.host, "srv01");
    EXPECT_EQ(local.path, tdb.Path());
    // Writes the other form by hand: the path alone, with the host only in SERVIDOR.
    dovu.WriteString("ConfiguracaoLocal", "CaminhoBanco", tdb.Path());
    const auto nu = common::LeLocalDoBanco(dovu);
    EXPECT_EQ(nu.host, "srv01");
    EXPECT_EQ(nu.path, tdb.Path());
    // This machine's engine ("."): no server for the readers, the file itself.
    f->Configurador().GravaInis(".", 1, 7);
    // The dot itself is not stored; an empty server is what the readers take as this machine.
    EXPECT_EQ(dovu.ReadString("ConfiguracaoLocal", "SERVIDOR"), "");
    EXPECT_EQ(platform::db::DatabaseName(common::LeLocalDoBanco(dovu)), tdb.Path());
}

// The station with a database server of its own (the demo's): the file is the
// server's, so "." as the hint says reaches it through that server, and the
// settings written keep that server for the other programs.
TEST_F(Ferramenta, PontoNaEstacaoComServidorProprio) {
    // The test needs a real server process, so a machine without one skips it and does not fail.
    if (!platform::db::testing::FirebirdServer::Available()) GTEST_SKIP() << "no Firebird server installed";
    sys::TempFolder dir{"configtool-servidor"};
    platform::db::testing::FirebirdServer server(dir.Path());
    // Firebird's host/port:path form, for example "localhost/3051:/tmp/base.fdb". The port differs
    // from run to run.
    const std::string nome = "localhost/" + std::to_string(server.Port()) + ":" + tdb.Path();
    sys::TIniFile dovu(home.File("dovuzazodav.ini"));
    dovu.WriteString("ConfiguracaoLocal", "SERVIDOR", "");
    dovu.WriteString("ConfiguracaoLocal", "CaminhoBanco", nome);
    // The temporary server has a password of its own, which the tool takes from the environment.
    setenv("MV_DB_PASSWORD", server.Password().c_str(), 1);
    platform::db::ConnectionSettings s;
    s.database = nome;
    s.user = server.User();
    s.password = server.Password();
    // Stays open to the end of the test, so the server holds the file while the tool connects.
    platform::db::Database aberta(s);  // another program of the station on it
    aberta.Open();
    Conecta();
    // The dot must lead to the server named in the settings and not to the bare file.
    EXPECT_EQ(f->Configurador().NomeDoBanco("."), nome);
    f->Configurador().GravaInis(".", 1, 7);
    EXPECT_EQ(dovu.ReadString("ConfiguracaoLocal", "SERVIDOR"), "");
    EXPECT_EQ(dovu.ReadString("ConfiguracaoLocal", "CaminhoBanco"), nome);
    EXPECT_EQ(platform::db::DatabaseName(common::LeLocalDoBanco(dovu)), nome);
    // The fixture's window outlives the local server object, so its connection is closed while the
    // server still runs.
    f->Configurador().Desconecta();
    // The environment belongs to the whole process; a later test must not find this password.
    unsetenv("MV_DB_PASSWORD");
}

TEST_F(Ferramenta, LimparABasePerguntaPedeASenhaERecusaComProdutos) {
    Conecta();
    // Creates the group that is to be deleted and makes sure its code is 1, which the product
    // below refers to.
    ASSERT_EQ(f->Configurador().BuscaGrupoICMS("TRI", "I", 18), 1);
    const std::string grupos = Um("SELECT COUNT(*) FROM GRUPO_ICMS");
    ASSERT_EQ(grupos, "1");
    Sql("INSERT INTO SCRIPTS_REPLICA_CAIXA (CODIGO) VALUES (1)");
    // No: nothing asked further, nothing deleted.
    Caixa(false);
    // No password window is prepared here: after a No the click has to end without opening one.
    f->btnLimpa->Click();
    // Yes, a wrong password: refused.
    Caixa();
    // The password window lies between two boxes, the question and the refusal, and all three must
    // be ready before the click.
    OnNextModal([](ui::Form& m) {
        auto& s = dynamic_cast<TfrmSenhaAdmin&>(m);
        s.edtSenhaAdmin->SetText("errada");
        s.btnConfirma->Click();
    });
    Caixa();
    f->btnLimpa->Click();
    // One box for the No, then two for the Yes: the question and the refusal. The password window
    // is not counted.
    ASSERT_EQ(caixas.size(), 3u);
    EXPECT_EQ(caixas[2], "Senha de Admin incorreta|MVPDV Configurador");
    EXPECT_EQ(Um("SELECT COUNT(*) FROM GRUPO_ICMS"), grupos);
    // The right one while products use a group: refused, all kept.
    Sql("INSERT INTO PRODUTO (COD_PRO, ICMS_CONT_EST) VALUES (900001, 1)");
    // One complete attempt with the right password. It adds two boxes each time, the question and
    // the result, which takes the count from 3 to 5 and then to 7.
    const auto senhaCerta = [this] {
        Caixa();
        OnNextModal([](ui::Form& m) {
            auto& s = dynamic_cast<TfrmSenhaAdmin&>(m);
            s.edtSenhaAdmin->SetText("admin-teste");
            s.btnConfirma->Click();
        });
        Caixa();
        f->btnLimpa->Click();
    };
    senhaCerta();
    ASSERT_EQ(caixas.size(), 5u);
    EXPECT_NE(caixas[4].find("A base de dados não foi limpa."), std::string::npos) << caixas[4];
    EXPECT_EQ(Um("SELECT COUNT(*) FROM GRUPO_ICMS"), grupos);
    // The scripts stay too: the refusal applies to the whole cleaning and not just to the table in
    // use.
    EXPECT_EQ(Um("SELECT COUNT(*) FROM SCRIPTS_REPLICA_CAIXA"), "1");
    // No product on a group any more: the three tables emptied.
    Sql("UPDATE PRODUTO SET ICMS_CONT_EST = NULL WHERE COD_PRO = 900001");
    senhaCerta();
    ASSERT_EQ(caixas.size(), 7u);
    EXPECT_EQ(caixas[6], "Base de dados limpa.|MVPDV Configurador");
    // Two counts of zero, joined.
    EXPECT_EQ(Um("SELECT COUNT(*) FROM GRUPO_ICMS") + Um("SELECT COUNT(*) FROM SCRIPTS_REPLICA_CAIXA"), "00");
}

TEST_F(Ferramenta, NaoFiscalPedeAPortaEGuardaONumeroDoCaixa) {
    Conecta();
    GravaCaixa("7");
    Marca("NAO FISCAL");
    // An empty file takes the place of the serial port, under the name entered in the window
    // below.
    std::ofstream(home.File("ArquivoECF.txt")) << "";
    // The search never works for the non-fiscal printer: the manual question.
    Caixa();
    // The manual settings open with their defaults. Only the port is changed, so 9600 and 501 go
    // on as offered.
    OnNextModal([](ui::Form& m) {
        auto& s = dynamic_cast<TfrmSel&>(m);
        EXPECT_EQ(s.edtporta->Text(), "COM1");
        EXPECT_EQ(s.edtVelocidade->Text(), "9600");
        EXPECT_EQ(s.edtNaofiscal->Text(), "501");
        s.edtporta->SetText("ArquivoECF.txt");
        s.sBitBtn1->Click();
    });
    Caixa();  // the non-fiscal printer's legal warning, accepted
    f->btnConfig->Click();
    ASSERT_GE(caixas.size(), 1u);
    EXPECT_EQ(caixas[0], "Impressora não Encontrada deseja configurar manual?!|MVPdv Configurador");
    ASSERT_EQ(f->Paginas->ActivePage(), f->Adicionais) << caixas.back();
    // The number came from the window's default and must reach the register's row.
    EXPECT_EQ(Caixa7("R01_NUMERO_USUARIO"), "501");
}

// The brand list comes from the station's SQLite catalogue. This test takes the virtual printer
// out of it and expects the brand only when PafEcf.ini names that model.
TEST_F(Ferramenta, AImpressoraVirtualDaEstacaoEOferecidaForaDoCatalogo) {
    sqlite3* c = nullptr;
    ASSERT_EQ(sqlite3_open(home.File("dadosconfig.s3db").c_str(), &c), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(c, "delete from impressoras where marca = 'ECF VIRTUAL'", nullptr, nullptr, nullptr), SQLITE_OK);
    // Closed before the window reads the catalogue, so the two do not compete for the file.
    sqlite3_close(c);
    // Starts over and enters the printer page again, because the brands are filled on the way in;
    // the result joins them with semicolons.
    const auto marcas = [this] {
        f->LimpaTudo();
        f->edtSenha->SetText("admin-teste");
        f->sSpeedButton1->Click();
        std::string r;
        for (int i = 0; i < f->edtMarcas->Items().Count(); ++i) r += f->edtMarcas->Items()[i] + ";";
        return r;
    };
    EXPECT_EQ(marcas(), "NAO FISCAL;");
    sys::TIniFile(home.File("PafEcf.ini"))
        .WriteString("ECF", "MODELO", std::to_string(static_cast<int>(devices::ecf::TOrviECFModelo::ecfECFVirtual)));
    EXPECT_EQ(marcas(), "NAO FISCAL;ECF VIRTUAL;");
    // The virtual brand is added after the catalogue's, so it has index 1.
    f->edtMarcas->SetItemIndex(1);
    // Called directly, as a choice made by the user would; it fills the list of models.
    f->edtMarcas->OnChange(*f->edtMarcas);
    ASSERT_EQ(f->edtModelo->Items().Count(), 1);
    EXPECT_EQ(f->edtModelo->Items()[0], "VIRTUAL");
}

// Neither a printer nor an auxiliary file exists here, and the message names the printer: that
// check comes first.
TEST_F(Ferramenta, CorrigirGTSemImpressoraConfigurada) {
    f->edtSenha->SetText("admin-teste");
    Caixa();
    f->btnCorrigeGT->Click();
    ASSERT_EQ(caixas.size(), 1u);
    EXPECT_EQ(caixas[0], "ECF não configurada|MVPDV Configurador");
}

// The program itself: SIGTERM ends it as its own exit does.
TEST(FerramentaPrograma, SigtermFechaComoASaidaPropria) {
    // The program runs from a copy in a folder of its own, so it finds no station there and leaves
    // nothing in the build folder.
    sys::TempFolder home{"cfgtool-prog"};
    const std::string exe = home.File("MVVelkastoConfigNew");
    std::filesystem::copy_file(MV_CONFIGTOOL_EXE, exe);
    setenv("MV_HOME", home.Path().c_str(), 1);
    const auto p = sys::StartProcess(exe, {}, false);
    // The child already has its own environment; this one is cleared for the tests that follow.
    unsetenv("MV_HOME");
    // Gives the program time to start, so that the signal meets a running window.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    int status = 0;
    // With WNOHANG waitpid returns 0 while the child runs; its process number here would mean that
    // it has already ended.
    ASSERT_EQ(::waitpid(p.pid, &status, WNOHANG), 0) << "the program ended by itself";
    ::kill(p.pid, SIGTERM);
    // A limit of 20 seconds on a clock that does not jump, so a program that ignores the signal
    // fails the test and does not hang it.
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (::waitpid(p.pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > limite) {
            ::kill(p.pid, SIGKILL);
            ::waitpid(p.pid, &status, 0);
            FAIL() << "SIGTERM did not end the program";
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // A program killed by SIGTERM would also be gone, but not through its own exit; only a normal
    // end with code 0 passes.
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace configtool
