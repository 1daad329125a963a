// Every bank the back office's issuer register offers, through the back
// office's own path on the demo station: the receipt screen's boletos of the
// late customer, printed to PDF by the program's hook (the data module's
// SetarCedente and boleto printer) and read back with zbarimg and pdftotext,
// and a remittance made and generated in the "Gerenciador de Remessas". Each
// is checked against the boleto component used on its own for the same data
// and against FEBRABAN's check digits recomputed here.
#include "form_station.h"

#include <backoffice/finance/boletos_receber.h>
#include <backoffice/finance/receber.h>
#include <backoffice/finance/receber_form.h>
#include <backoffice/finance/remessa.h>
#include <backoffice/finance/remessa_form.h>
#include <backoffice/nfe_setup.h>

#include <boleto/bancos.h>
#include <boleto/tests/digitos_febraban.h>
#include <common/dialog.h>
#include <common/register_forms.h>
#include <platform/db/lookup.h>
#include <platform/sys/datetime.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace backoffice {
namespace {

namespace f = finance;
namespace sys = platform::sys;
using boleto::testing::DigitoBradesco;
using boleto::testing::DigitoGeralConfere;

// Runs the command through the shell and gives back its standard output. The exit status is
// dropped, so callers judge by the text alone: an empty string means the command printed nothing
// or popen failed. Standard error is not caught unless the command redirects it.
std::string Shell(const std::string& command) {
    std::array<char, 4096> buf{};
    std::string out;
    FILE* p = ::popen(command.c_str(), "r");
    if (!p) return out;
    while (std::fgets(buf.data(), buf.size(), p)) out += buf.data();
    ::pclose(p);
    return out;
}

// Binary mode keeps the CR LF line ends, which the byte-for-byte remittance comparison needs. A
// file that can't be opened gives an empty string, which the remittance test refuses before
// comparing.
std::string Ler(const std::string& caminho) {
    std::ifstream in(caminho, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// One row per bank, used twice: SetUp stores it in the issuer register and Componente sets it on a
// bare component. The register's number need not be the printed one: 1042 has four digits and a
// bar code has room for three, so the printing test takes the number from tipo.
struct BancoDoCedente {
    int banco;
    boleto::TOrviTipoCobranca tipo;  // the component's kind for it
    // Also the test's name suffix, so it must be unique in the table and hold letters, digits or
    // underscores, which is what GoogleTest accepts.
    const char* rotulo;
    const char* carteira;
    const char* agencia;
    const char* agenciaDigito;
    const char* conta;
    const char* contaDigito;
    const char* codigoCedente;
    const char* convenio;
    bool c400, c240;  // the remittances the bank's layout writes
};

// The issuer register's banks (the data module's bank numbers), each with an
// account its layout composes.
const BancoDoCedente kBancos[] = {
    {237, boleto::cobBradesco, "Bradesco", "09", "1234", "5", "98765", "4", "4567", "", true, true},
    {1, boleto::cobBancoDoBrasil, "BancoDoBrasil", "17", "1234", "5", "12345", "6", "4567", "1234567", true, true},
    {341, boleto::cobItau, "Itau", "109", "0057", "", "12345", "6", "4567", "", true, true},
    {104, boleto::cobCaixaEconomica, "Caixa", "RG", "01234", "", "98765", "4", "4567", "", true, true},
    {33, boleto::cobSantander, "Santander", "101", "1234", "5", "98765", "4", "1234567", "", true, true},
    {399, boleto::cobHSBC, "HSBC", "CSB", "1234", "5", "12345", "7", "1234567", "", true, false},
    {756, boleto::cobBancoob, "Sicoob", "1", "3069", "5", "12345", "6", "123", "", true, true},
    {748, boleto::cobSicred, "Sicredi", "A", "1234", "05", "12345", "0", "12345", "", true, true},
    {41, boleto::cobBanrisul, "Banrisul", "1", "1234", "", "12345", "6", "4567", "", true, true},
    {21, boleto::cobBanestes, "Banestes", "1", "123", "", "1234567", "8", "4567", "", true, true},
    {4, boleto::cobBancoDoNordeste, "Nordeste", "21", "1234", "5", "0012345", "6", "4567", "", true, false},
    {1042, boleto::cobCaixaSicob, "CaixaSicob", "SR", "01234", "", "98765", "4", "12312345678", "", true, true},
};

// Fixture run once per bank. The tests share the issuer with code 9, the late customer 53 with
// three open instalments, and caixas_, where the message boxes leave their texts.
class BoletosDosBancos : public testing::FormStation, public ::testing::WithParamInterface<BancoDoCedente> {
protected:
    void SetUp() override {
        FormStation::SetUp();
        // Access is granted for whatever is asked, so opening the forms does not hang on the
        // rights of the signed-in user.
        common::DefineVerificaAcesso([](std::string_view, std::string_view) { return true; });
        // The fiscal data module is published through a global raw pointer while fiscal_ owns it,
        // which is why TearDown clears the pointer first.
        fiscal_ = std::make_unique<TDMFiscal>(*dm_);
        SetDMFiscal(fiscal_.get());
        // The demo's boletos and remittances go: the late customer's instalments get this bank's.
        for (const char* sql : {"DELETE FROM REMESSAS_BOLETOS", "DELETE FROM REMESSAS", "DELETE FROM BOLETOS",
                                "UPDATE CONTAS_RECEBER SET COD_BOLETO = NULL"})
            Sql(sql);
        const BancoDoCedente& p = GetParam();
        platform::db::Query q(dm_->IBDatabase());
        // The literal values matter to the checks below: 0.10 of interest a day must be printed, 0
        // days of protest must print no protest line, and the name and address are those
        // Componente repeats.
        q.SetSQL("INSERT INTO BOLETOS_SACADO (COD, COD_EMP, BANCO, AGENCIA, AGENCIA_DIGITO, CONTA, CONTA_DIGITO, "
                 "CODIGO_CEDENTE, CONVENIO, MENSAGEM_PAGAMENTO, MULTA_ATRASO, VALOR_DIA_ATRASO, ESPECIE_DOC, "
                 "ESPECIE_MOEDA, ACEITE, CARTEIRA, NOSSO_NUMERO, SACADO_NOME, SACADO_CNPJ, SACADO_ENDERECO, "
                 "SACADO_NUMERO, SACADO_BAIRRO, SACADO_CIDADE, SACADO_UF, SACADO_CEP, TIPO_IMPRESSAO, TIPO_REMESSA, "
                 "DIAS_PROTESTO, NUMERO_REMESSA) VALUES (9, 1, :BANCO, :AG, :AGD, :CONTA, :CONTAD, :CED, :CONV, "
                 "'PAGÁVEL EM QUALQUER BANCO', 2, 0.10, 'DM', 'R$', 'N', :CART, 3, 'MERCADO DEMONSTRACAO LTDA', "
                 "'11222333000181', 'RUA DAS FLORES', '100', 'CENTRO', 'SAO PAULO', 'SP', '01001-000', 0, 1, 0, 0)");
        q.ParamByName("BANCO").SetAsInteger(p.banco);
        q.ParamByName("AG").SetAsString(p.agencia);
        q.ParamByName("AGD").SetAsString(p.agenciaDigito);
        q.ParamByName("CONTA").SetAsString(p.conta);
        q.ParamByName("CONTAD").SetAsString(p.contaDigito);
        q.ParamByName("CED").SetAsString(p.codigoCedente);
        q.ParamByName("CONV").SetAsString(p.convenio);
        q.ParamByName("CART").SetAsString(p.carteira);
        q.ExecSQL();
        // Committed because the forms and services work in transactions of their own, which would
        // not see the issuer before this.
        dm_->IBDatabase().DefaultTransaction().Commit();
        // Makes the new issuer the one company 1 uses when it generates boletos.
        Sql("UPDATE PARAMETROS SET COD_CEDENTE = '9' WHERE COD_EMP = 1");
        // Banco do Brasil's remittance needs the carteira's variation.
        if (p.banco == 1) Sql("UPDATE BOLETOS_SACADO SET MODALIDADE = '019' WHERE COD = 9");
        // The printed layout comes from the source tree and replaces a copy already in the
        // station's folder, so the PDF shows the current template.
        std::filesystem::copy_file(std::string(MV_FONTES) + "/Report/BoletoFR.fr3", station_.home + "Report/BoletoFR.fr3",
                                   std::filesystem::copy_options::overwrite_existing);
    }
    // The reverse of SetUp: the global pointer is cleared before its object goes, and fiscal_,
    // built on the base's dm_, goes before the base is torn down.
    void TearDown() override {
        SetDMFiscal(nullptr);
        fiscal_.reset();
        common::DefineVerificaAcesso({});
        FormStation::TearDown();
    }
    // The next message box: its text is kept and it is answered yes.
    void Caixa() {
        // Must be called before the action that shows the box, since a modal box holds that action
        // until it is answered. The cast is unchecked, so the next modal has to be a TfrmDialog.
        // The text is copied before the click that answers the box.
        OnNextModal([this](platform::ui::Form& m) {
            auto& d = static_cast<common::TfrmDialog&>(m);
            caixas_.push_back(d.Men->Caption());
            d.Sim->Click();
        });
    }
    // The boleto component on its own, with this issuer as its user would set it up.
    void Componente(boleto::TOrviBoleto& b, boleto::TOrviLayoutRemessa layout) {
        // Mirrors the row SetUp inserts. A change to the issuer there has to be made here too, or
        // the two sides differ for a reason that has nothing to do with the program.
        const BancoDoCedente& p = GetParam();
        b.Banco().SetTipoCobranca(p.tipo);
        auto& c = b.Cedente();
        c.SetAgencia(p.agencia);
        c.AgenciaDigito = p.agenciaDigito;
        c.Bairro = "CENTRO";
        c.CEP = "01001-000";
        c.Cidade = "SAO PAULO";
        c.SetCNPJCPF("11222333000181");
        c.CodigoCedente = p.codigoCedente;
        c.SetConta(p.conta);
        c.ContaDigito = p.contaDigito;
        c.Logradouro = "RUA DAS FLORES";
        c.Nome = "MERCADO DEMONSTRACAO LTDA";
        c.NumeroRes = "100";
        c.UF = "SP";
        c.Convenio = p.convenio;
        // The same condition and value as the MODALIDADE update in SetUp.
        if (p.banco == 1) c.Modalidade = "019";
        c.TipoInscricao = boleto::pJuridica;
        b.LayoutRemessa = layout;
    }
    // The receipt screen's "Gerar Boletos" on the late customer's open instalments.
    void GeraBoletos() {
        // Searches the customer's open instalments as the screen does, copies the rows out of the
        // data set and hands them all to the generator. A failed ASSERT here leaves only this
        // helper; the calling test goes on with the failure recorded.
        f::Recebimento rec(dm_->IBDatabase(), 1, 1, 1);
        std::vector<f::LinhaRecebimento> linhas;
        platform::db::Transaction tr(dm_->IBDatabase());
        platform::db::MemDataSet lista;
        f::FiltroAReceber filtro;
        filtro.codCli = 53;
        // Interest is reckoned to today.
        filtro.dataJuros = sys::Date();
        rec.BuscaAReceber(tr, lista, filtro);
        for (lista.First(); !lista.Eof(); lista.Next()) linhas.push_back(f::Recebimento::LinhaDe(lista));
        tr.Commit();
        // The demo data gives this customer three open instalments. The counts of 3 in both tests,
        // and the row numbers {0, 1, 2}, rest on it.
        ASSERT_EQ(linhas.size(), 3u);
        int gerados = 0;
        ASSERT_TRUE(rec.GeraBoletos(linhas, &gerados).ok);
        ASSERT_EQ(gerados, 3);
    }
    // A remittance made in the manager with every free boleto and generated there; the file's text.
    std::string RemessaPeloGerenciador() {
        // Drives the manager form as a user would: choose the issuer, make a remittance, select
        // it, generate it, then read the file named in the closing message. An empty result means
        // failure; EXPECT with a return is used because ASSERT can't be used in a function that
        // returns a value.
        AberturaForm a;
        a.classe = "TfrmGerenciaRemessas";
        auto* g = dynamic_cast<f::TfrmGerenciaRemessas*>(AbreForm(a));
        EXPECT_NE(g, nullptr);
        if (!g) return {};
        ProcessEvents();
        // The combo shows the issuer's code padded to three digits, so issuer 9 is found by "009 -
        // ".
        for (int i = 0; i < g->CmbCedente->Items().Count(); ++i)
            if (g->CmbCedente->Items()[i].rfind("009 - ", 0) == 0) g->CmbCedente->SetItemIndex(i);
        g->Lista();
        // Queued before BtnNovaClick, because the remittance form is modal and that call does not
        // return until the handler has added the pending boletos and closed it.
        OnNextModal([](platform::ui::Form& m) {
            auto& cad = static_cast<f::TfrmCadRemessa&>(m);
            cad.BtnAcrescentarClick();
            cad.BtnAcrescentarPendentesClick();
            cad.Close();
        });
        g->BtnNovaClick();
        // One row is expected because the caller emptied REMESSAS beforehand; row 0 is then the
        // new remittance.
        EXPECT_EQ(g->DBGrid1->RowCount(), 1);
        g->DBGrid1->SelectRow(0);
        // Earlier texts are dropped so that caixas_[0] is the answer to this generation.
        caixas_.clear();
        Caixa();
        g->BtnGerarClick();
        g->Close();
        ProcessEvents();
        EXPECT_EQ(caixas_.size(), 1u);
        if (caixas_.empty()) return {};
        const std::string prefixo = "Gerado com sucesso em : \n";
        // Any other text is the program's own complaint, so it becomes the failure message instead
        // of being cut up as a path.
        if (caixas_[0].rfind(prefixo, 0) != 0) {
            ADD_FAILURE() << caixas_[0];
            return {};
        }
        // What follows the prefix is a Windows path, mapped to where the file is on this system.
        return Ler(sys::MapWindowsPath(caixas_[0].substr(prefixo.size())));
    }

    // Built on dm_, so it must not outlive the base fixture's data module.
    std::unique_ptr<TDMFiscal> fiscal_;
    // Texts of the boxes answered by Caixa, in the order shown. A test that expects exactly one
    // clears it first, unless nothing has been shown yet.
    std::vector<std::string> caixas_;
};

// Builds the expected bar codes while the hook is filling its own boletos, from the same query
// rows, then rasterises the PDF and compares what a reader sees on the pages with them.
TEST_P(BoletosDosBancos, PrintedBoletosReadBackAsTheComponentsOwn) {
    // "command -v" prints the program's path when it exists and nothing otherwise, so empty output
    // means it is missing.
    if (Shell("command -v zbarimg 2>/dev/null").empty() || Shell("command -v pdftoppm 2>/dev/null").empty())
        GTEST_SKIP() << "zbarimg or pdftoppm is not installed";
    GeraBoletos();
    // What the receipt screen's "Imprimir Boletos" hands the program's hook: every row of the tab.
    Caixa();
    // Sets, because the pages are read in whatever order the directory gives them.
    std::set<std::string> esperados, numeros;
    // The callback fills the hook's component b and returns the text PreencheTitulos gave. It
    // captures the test's locals by reference, so esperados and numeros are ready once the hook
    // has called it.
    f::Ganchos().imprimeBoletos(9, [&](boleto::TOrviBoleto& b) {
        platform::db::Transaction tr(dm_->IBDatabase());
        platform::db::Query q(dm_->IBDatabase(), tr);
        f::Recebimento(dm_->IBDatabase(), 1, 1, 1).BuscaBoletos(q, 53, 1);
        const std::string r = f::PreencheTitulos(q, {0, 1, 2}, b);
        // The same titles on the component alone, with the bank's own widths.
        boleto::TOrviBoleto proprio;
        Componente(proprio, boleto::c400);
        // Goes back to the first row, since PreencheTitulos has already been through the query.
        for (q.First(); !q.Eof(); q.Next()) {
            boleto::TOrviTitulo& t = proprio.CriarTituloNaLista();
            t.SetCarteira(q.FieldByName("CARTEIRA").AsString());
            t.SetNossoNumero(q.FieldByName("NOSSO_NUMERO").AsString());
            t.SetValorDocumento(q.FieldByName("VALOR_DOCUMENTO").AsCurrency());
            t.SetVencimento(q.FieldByName("VENCIMENTO").AsDateTime());
            t.DataDocumento = q.FieldByName("DATA_DOCUMENTO").AsDateTime();
            t.DataProcessamento = q.FieldByName("DATA_PROCESSAMENTO").AsDateTime();
            // The set keeps one copy of equal codes, so the later size of 3 also proves that the
            // three bar codes differ.
            esperados.insert(proprio.Banco().MontarCodigoBarras(t));
            numeros.insert(proprio.Banco().MontarCampoNossoNumero(t));
        }
        q.Close();
        tr.Commit();
        return r;
    });
    ProcessEvents();
    ASSERT_EQ(caixas_.size(), 1u);
    const std::string prefixo = "Boletos gravados em:\n";
    // Another text is an error from the printer, and the message then shows it.
    ASSERT_EQ(caixas_[0].rfind(prefixo, 0), 0u) << caixas_[0];
    const std::string pdf = caixas_[0].substr(prefixo.size());
    ASSERT_TRUE(sys::FileExists(pdf)) << pdf;
    ASSERT_EQ(esperados.size(), 3u);

    sys::TempFolder pasta{"mvbolbanco"};
    // One PNG is written for each page. The 300 dpi gives the narrow bars enough pixels to be told
    // apart.
    Shell("pdftoppm -r 300 -gray -png '" + pdf + "' '" + pasta.Path() + "p'");
    std::set<std::string> lidos;
    for (const auto& e : std::filesystem::directory_iterator(pasta.Path())) {
        // zbarimg prints one "type:data" line per symbol. Interleaved 2 of 5 lines begin with the
        // five characters "I2/5:", which are cut off; other symbols on the page are passed over.
        std::istringstream saida(Shell("zbarimg --quiet '" + e.path().string() + "' 2>/dev/null"));
        for (std::string l; std::getline(saida, l);)
            if (l.rfind("I2/5:", 0) == 0) lidos.insert(l.substr(5));
    }
    EXPECT_EQ(lidos, esperados) << "the printed bar codes are the component's own";
    for (const auto& barras : lidos) {
        EXPECT_EQ(barras.size(), 44u) << barras;
        EXPECT_TRUE(DigitoGeralConfere(barras)) << barras;
        // The code starts with the bank number in three digits, so a number 33 is compared as
        // "033" and a number 1 as "001".
        const std::string banco = std::to_string(boleto::IdentidadeDoBanco(GetParam().tipo).numero);
        EXPECT_EQ(barras.substr(0, 3), std::string(3 - banco.size(), '0') + banco) << "bank number";
    }
    const std::string texto = Shell("pdftotext -layout '" + pdf + "' - 2>/dev/null");
    // The number is looked for as MontarCampoNossoNumero formats it, with the bank's own width and
    // separators, not as stored in the table.
    for (const auto& n : numeros) EXPECT_NE(texto.find(n), std::string::npos) << "nosso número " << n << " printed";
    // The issuer's daily interest with its amount, and no protest line at 0 days.
    EXPECT_NE(texto.find("Cobrar juros de R$ 0,10 por dia de atraso"), std::string::npos);
    EXPECT_EQ(texto.find("Protestar"), std::string::npos);
    // Two blanks in a row here would mean the sentence was printed with its amount left out.
    EXPECT_EQ(texto.find("juros de  de"), std::string::npos);

    // The outside validator, when installed, on the codes the PDF gave.
    const std::string node = std::string(MV_FONTES) + "/boleto/tests/node/";
    // Runs only with both node and the package in place; otherwise the test ends with the checks
    // above.
    if (!Shell("command -v node 2>/dev/null").empty() && sys::DirectoryExists(node + "node_modules/boleto-brasileiro-validator")) {
        const std::string entrada = pasta.Path() + "codigos.txt";
        std::ofstream out(entrada);
        for (const auto& barras : lidos) {
            // The digitable line is derived from the bar code that was read, so this component
            // needs the issuer and an empty title, not the boleto's data.
            boleto::TOrviBoleto proprio;
            Componente(proprio, boleto::c400);
            boleto::TOrviTitulo t(proprio);
            const std::string linha = proprio.Banco().MontarLinhaDigitavel(barras, t);
            // Counting from 0, digits 9 to 18 are the amount in cents: "0000012345" gives 12345,
            // which is 123,45.
            const long long centavos = std::stoll(barras.substr(9, 10));
            const int fator = std::stoi(barras.substr(5, 4));
            // Digits 5 to 8 are the due-date factor, counted in days from a base day that has
            // factor 1000. Factor 1000 gives the base day itself and 1010 the day ten days later.
            const std::string venc = sys::FormatDateTime("yyyy-mm-dd", sys::EncodeDate(2025, 2, 22) + (fator - 1000));
            out << GetParam().rotulo << '|' << barras << '|' << linha << '|' << centavos << '|' << venc << '\n';
        }
        // Closed before node starts, so that the buffered lines are in the file it reads.
        out.close();
        // Run from the script's folder so that node finds node_modules there; errors are merged
        // into r to appear in the failure text.
        const std::string r = Shell("cd '" + node + "' && node boleto_check.js '" + entrada + "' 2>&1");
        EXPECT_NE(r.find("3 of 3 bar codes and digitable lines accepted"), std::string::npos) << r;
    }
}

// Makes one remittance per layout the bank writes and compares the whole file with the
// component's. The boletos are generated once and set free again before each pass.
TEST_P(BoletosDosBancos, RemittancesOfTheManagerAreTheComponentsOwn) {
    GeraBoletos();
    for (boleto::TOrviLayoutRemessa layout : {boleto::c400, boleto::c240}) {
        // A bank without a layout skips that pass: HSBC and Nordeste are checked in CNAB 400
        // alone.
        const bool escreve = layout == boleto::c400 ? GetParam().c400 : GetParam().c240;
        if (!escreve) continue;
        SCOPED_TRACE(layout == boleto::c400 ? "CNAB 400" : "CNAB 240");
        // The manager is given no layout; it follows the issuer's TIPO_REMESSA, 1 for CNAB 400 and
        // 0 for CNAB 240.
        Sql(std::string("UPDATE BOLETOS_SACADO SET TIPO_REMESSA = ") + (layout == boleto::c400 ? "1" : "0") +
            " WHERE COD = 9");
        // Every remittance starts from the free boletos, at one moment for both files.
        Sql("DELETE FROM REMESSAS_BOLETOS");
        Sql("DELETE FROM REMESSAS");
        // The previous pass left the boletos tied to its remittance with status BR. Without this
        // the second pass would find no pending ones to add.
        Sql("UPDATE BOLETOS SET REMESSA = NULL, STATUS = 'RR'");
        // The clock stands still until the component has written its file too, because a
        // remittance carries its moment of generation and a second's difference would break the
        // comparison.
        sys::SetFixedNow(sys::EncodeDateTime(2026, 12, 19, 9, 30, 15));
        const std::string arquivo = RemessaPeloGerenciador();
        ASSERT_FALSE(arquivo.empty());
        EXPECT_EQ(Um("SELECT COUNT(*) FROM BOLETOS WHERE STATUS = 'BR'"), "3");

        // The same remittance from the component alone.
        boleto::TOrviBoleto proprio;
        Componente(proprio, layout);
        f::RemessasService servico(dm_->IBDatabase(), 1);
        // The table was emptied above, so the highest code is the remittance the manager has just
        // made.
        const int cod = static_cast<int>(platform::db::QueryInt(dm_->IBDatabase(), "SELECT MAX(COD) FROM REMESSAS"));
        const auto remessa = servico.Le(cod);
        ASSERT_TRUE(remessa);
        // Titles are added in the order the service returns the boletos, as the order of the
        // records is part of what is compared.
        for (const auto& bol : servico.Boletos(cod)) f::PreencheTituloRemessa(bol, proprio.CriarTituloNaLista());
        std::ostringstream esperado;
        // The stored remittance number is used again, since the file carries it.
        proprio.GerarRemessaStream(remessa->numero, esperado);
        sys::ClearFixedNow();
        EXPECT_EQ(arquivo, esperado.str());

        if (GetParam().banco == 237 && layout == boleto::c400) {
            // Bradesco type 1: nosso número 71-81 and its digit at 82 over carteira 09 and the number.
            std::istringstream linhas(arquivo);
            // Positions in the layout count from 1 and substr from 0: 71 to 81 is substr(70, 11)
            // and 82 is substr(81, 1). The digit is reckoned over 13 characters, "09" and the 11
            // of the number.
            int detalhes = 0;
            for (std::string l; std::getline(linhas, l);) {
                // Only the records that begin with '1' are boletos; the header and the trailer
                // begin with other digits.
                if (l.empty() || l[0] != '1') continue;
                ++detalhes;
                EXPECT_EQ(l.substr(81, 1), DigitoBradesco("09" + l.substr(70, 11))) << l.substr(70, 12);
            }
            EXPECT_EQ(detalhes, 3);
        }
    }
}

// The receipt screen as the menu opens it: its Boletos tab's rows chosen with the mouse and
// "Imprimir Boletos" writing the chosen ones to a PDF; nothing chosen is said.
class TelaRecebimento : public BoletosDosBancos {};

// Goes from the customer code to the PDF through the form's own controls, first with nothing
// chosen, then with rows chosen by click, Shift and Ctrl.
TEST_P(TelaRecebimento, BoletosChosenWithTheMousePrintToAPdf) {
    AberturaForm a;
    a.classe = "TFrmContasRecRec";
    auto* r = dynamic_cast<f::TFrmContasRecRec*>(AbreForm(a));
    ASSERT_NE(r, nullptr);
    ProcessEvents();
    // The focus enters and leaves the field as a user's would, so whatever the form does on
    // leaving it is done before the grid is used.
    r->EdtCodCli->SetFocus();
    r->EdtCodCli->SetText("53");
    r->BtnOk->SetFocus();
    ProcessEvents();
    // Marks all the instalments listed, so that one boleto is generated for each.
    for (int i = 0; i < r->DBGridARec->RowCount(); ++i) r->DBGridARec->ToggleRow(i);
    r->GeraBoletos();
    r->PageCredito->SetActivePage(r->TabBoletos);
    ProcessEvents();
    ASSERT_EQ(r->DBGridBoletos->RowCount(), 3);

    caixas_.clear();
    // Queued before the click, which does not return while the box is open.
    Caixa();
    r->btnImprime->Click();
    ProcessEvents();
    ASSERT_EQ(caixas_.size(), 1u);
    EXPECT_EQ(caixas_[0], f::kNenhumBoletoSelecionado);

    // The tab leaves the focus on the customer code: the first click takes it into the grid.
    ASSERT_TRUE(r->EdtCodCli->Focused());
    // A plain click selects this row alone and is the point a following Shift click extends from.
    ClickRow(*r->DBGridBoletos, 1);
    ClickRow(*r->DBGridBoletos, 2, platform::ui::ssShift);
    EXPECT_EQ(r->DBGridBoletos->SelectedRows(), (std::vector<int>{1, 2})) << "Shift from the row clicked";
    ClickRow(*r->DBGridBoletos, 0, platform::ui::ssCtrl);
    EXPECT_EQ(r->DBGridBoletos->SelectedRows(), (std::vector<int>{0, 1, 2})) << "Ctrl adds";
    // A plain click drops the earlier selection, so row 0 stands alone and Ctrl then adds row 2,
    // leaving row 1 out between them.
    ClickRow(*r->DBGridBoletos, 0);
    ClickRow(*r->DBGridBoletos, 2, platform::ui::ssCtrl);
    EXPECT_EQ(r->DBGridBoletos->SelectedRows(), (std::vector<int>{0, 2}));
    caixas_.clear();
    Caixa();
    r->btnImprime->Click();
    ProcessEvents();
    ASSERT_EQ(caixas_.size(), 1u);
    const std::string prefixo = "Boletos gravados em:\n";
    ASSERT_EQ(caixas_[0].rfind(prefixo, 0), 0u) << caixas_[0];
    const std::string pdf = caixas_[0].substr(prefixo.size());
    const std::string texto = Shell("pdftotext -layout '" + pdf + "' - 2>/dev/null");
    // Without pdftotext the text would be empty and the page count 0, so the count is made only
    // when the program exists.
    if (!Shell("command -v pdftotext 2>/dev/null").empty()) {
        // The two chosen boletos, not the one between them.
        std::size_t paginas = 0;
        // pdftotext ends each page with a form feed, so counting them counts the pages, one per
        // boleto.
        for (char c : texto) paginas += c == '\f';
        EXPECT_EQ(paginas, 2u) << texto;
    }
    r->Close();
    ProcessEvents();
}

// The screen behaves alike for any issuer, so this test has a fixture class of its own and runs
// with the first row of the table alone. Placed on BoletosDosBancos it would run for each bank.
INSTANTIATE_TEST_SUITE_P(Bradesco, TelaRecebimento, ::testing::Values(kBancos[0]),
                         [](const ::testing::TestParamInfo<BancoDoCedente>& i) { return std::string(i.param.rotulo); });

// Names each run after the bank's label instead of its index in the table.
INSTANTIATE_TEST_SUITE_P(Bancos, BoletosDosBancos, ::testing::ValuesIn(kBancos),
                         [](const ::testing::TestParamInfo<BancoDoCedente>& i) { return std::string(i.param.rotulo); });

}  // namespace
}  // namespace backoffice
