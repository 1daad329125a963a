// A second reading of two sales windows: the customers' vCard export (its
// boxes, "Pesquisar", "Exportar" empty and filled, the file written) and the
// sale closing's "Gerar NF" (the invoice data form dated as the sale).
#include "backoffice/tests/estacao_teclas.h"

#include <backoffice/sales/vcard_form.h>
#include <backoffice/sales/venda_fechamento_form.h>
#include <backoffice/sales/venda_form.h>

#include <platform/sys/datetime.h>
#include <platform/sys/format.h>
#include <platform/util/text.h>
#include <platform/ui/dialogs.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>

namespace backoffice::testing {
namespace {

using ui::testing::Efeito;
namespace v = backoffice::sales;

class LeituraVendas3 : public EstacaoTeclas {
protected:
    static std::string Le(const std::string& arquivo) {
        std::ifstream in(arquivo, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

// "Exportar Cliente VCard": the dialog's name and filter, the name's ".vcf"
// rule, and one customer's card to the character.
TEST_F(LeituraVendas3, ExportacaoVCard) {
    Sql("UPDATE OR INSERT INTO CLIENTE (COD_CLI, NOME_CLI, ATIVO_CLI, NOME_FANTASIA, EMPRESA_TRAB_CLI, PROFISSAO_CLI,"
        " NASCIMENTO_CLI, TELRES_CLI, CELULAR_CLI, TELCOM_CLI, TELCOB_CLI, EMAIL_CLI, ENDRES_CLI, CIDRES_CLI, CEPRES_CLI,"
        " ENDCOM_CLI, PAIS) VALUES (971, 'ZZ,LEITOR VCARD', 'S', 'LEITOR FANTASIA', 'ACME, LTDA', 'ANALISTA', '1980-01-02',"
        " '(27)3333-4444', '27 98888-7777', '', NULL, 'leitor@exemplo.com.br', 'RUA A, 10', 'VITORIA', '29000-000',"
        " NULL, 'BRASIL') MATCHING (COD_CLI)");
    const char* vc = "Exportar Cliente VCard";
    const std::string pasta = Home() + "leitura_vcard";
    std::filesystem::create_directories(pasta);
    const auto pesquisa = [](Form&) { Clica("Pesquisar"); };
    std::string nome, filtro;
    std::size_t ditas = 0;
    const auto dialogo = [&](Form&) {
        Clica("Pesquisar");
        ditas = Messages().Shown().size();
        ui::FileDialog::SetHook([&](const ui::FileDialog& d) -> std::optional<std::string> {
            nome = d.FileName();
            filtro = d.Filter();
            return std::nullopt;
        });
    };
    const std::string card =
        "BEGIN:VCARD\r\nVERSION:3.0\r\nN:VCARD;ZZ,LEITOR;;;\r\nFN:ZZ\\,LEITOR VCARD\r\nNICKNAME:LEITOR FANTASIA\r\n"
        "ORG:ACME\\, LTDA\r\nROLE:ANALISTA\r\nBDAY:19800102\r\nREV:@\r\nSORT-STRING:ZZ,LEITOR VCARD\r\n"
        "ADR;TYPE=PREF;TYPE=HOME:;;RUA A, 10;VITORIA;;29000-000;BRASIL\r\nADR;TYPE=WORK:;;;;;;BRASIL\r\n"
        "ADR:;;;;;;BRASIL\r\nTEL;TYPE=VOICE:2733334444\r\nTEL;TYPE=TEXT,VOICE,CELL;TYPE=PREF:27988887777\r\n"
        "TEL;TYPE=VOICE:\r\nTEL;TYPE=VOICE:\r\nEMAIL;TYPE=INTERNET;TYPE=PREF;TYPE=HOME:leitor@exemplo.com.br\r\n"
        "END:VCARD\r\n";
    const auto exporta = [this, pesquisa](std::string arquivo) {
        return Depois(pesquisa, [this, arquivo](Form&) { OnNextFileDialog(arquivo); });
    };
    const auto escrito = [this](std::string arquivo, std::string card) {
        return [this, arquivo, card](Form&) -> std::string {
            const std::string t = Le(arquivo);
            if (t.empty()) return "no file " + arquivo;
            if (t.rfind("BEGIN:VCARD\r\n", 0) != 0) return "the file does not begin with a card";
            if (t.find("END:VCARD\r\nBEGIN:VCARD\r\n") == std::string::npos) return "the cards do not follow one another";
            const auto a = t.find("BEGIN:VCARD\r\nVERSION:3.0\r\nN:VCARD;");
            if (a == std::string::npos) return "no card of the customer";
            std::string meu = t.substr(a, t.find("END:VCARD\r\n", a) + 11 - a);
            static const std::regex rev("REV:[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}Z\r\n");
            meu = std::regex_replace(meu, rev, "REV:@\r\n");
            return meu == card ? "" : "the card reads\n" + meu;
        };
    };
    RodaTabela(
        {
            // A name with upper-case ".VCF" gets ".vcf" after it; one holding ".vcf" anywhere is kept.
            {vc, "", "", Efeito::Mensagem, "Arquivo gerado com sucesso: " + pasta + "/clientes.VCF.vcf", {}, 0,
             exporta(pasta + "/clientes.VCF"), escrito(pasta + "/clientes.VCF.vcf", card), "Exportar"},
            {vc, "", "", Efeito::Mensagem, "Arquivo gerado com sucesso: " + pasta + "/a.vcf.bak", {}, 0,
             exporta("  " + pasta + "/a.vcf.bak "), escrito(pasta + "/a.vcf.bak", card), "Exportar"},
            // "Contém Email" lists only customers with an address; the customer's card still whole.
            {vc, "", "", Efeito::Mensagem, "Arquivo gerado com sucesso: " + pasta + "/email.vcf", {}, 0,
             Depois([](Form&) { Clica("Contém Email"); }, exporta(pasta + "/email")),
             [&](Form&) -> std::string {
                 const std::string t = Le(pasta + "/email.vcf");
                 if (t.find("\r\nEMAIL;TYPE=INTERNET;TYPE=PREF;TYPE=HOME:\r\n") != std::string::npos)
                     return "a customer without e-mail exported";
                 return t.find("N:VCARD;ZZ,LEITOR;;;\r\n") == std::string::npos ? "the customer left out" : "";
             },
             "Exportar"},
            // A file that cannot be made: its error said, no success, nothing written.
            {vc, "", "", Efeito::Confere, "", {}, 0, exporta(pasta + "/falta/x"),
             [&](Form&) -> std::string {
                 if (Messages().Shown().empty()) return "nothing said";
                 const std::string t = Messages().Last().text;
                 if (t.rfind("Arquivo gerado com sucesso", 0) == 0) return "said " + t;
                 return std::filesystem::exists(pasta + "/falta/x.vcf") ? "a file written" : "";
             },
             "Exportar"},
            // "Somente Celular": only a customer whose three phones are empty and mobile set.
            {vc, "", "", Efeito::Foco, "DBGrid1", {}, 0,
             [](Form&) {
                 Sql("UPDATE OR INSERT INTO CLIENTE (COD_CLI, NOME_CLI, ATIVO_CLI, TELRES_CLI, TELCOM_CLI, TELCOB_CLI,"
                     " CELULAR_CLI) VALUES (972, 'SO CELULAR', 'S', '', '', '', '27999990000') MATCHING (COD_CLI)");
                 Clica("Somente Celular");
             },
             [](Form& f) -> std::string {
                 auto& q = dynamic_cast<v::TFrmExportCli&>(f).Dados();
                 std::string nomes;
                 for (q.First(); !q.Eof(); q.Next()) nomes += q.FieldByName("NOME_CLI").AsString() + ";";
                 Sql("DELETE FROM CLIENTE WHERE COD_CLI = 972");
                 return nomes == "SO CELULAR;" ? "" : "listed " + nomes;
             },
             "Pesquisar"},
            // "Pesquisar" with every box but the phones' ticked: no active customer has only a mobile.
            {vc, "", "", Efeito::Mensagem, "Nenhuma informação encontrada!", {}, 0,
             [](Form&) {
                 for (const char* c : {"Contém Endereço", "Contém Email", "Somente Celular"}) Clica(c);
             },
             {}, "Pesquisar"},
            // "Exportar" (last: its own dialog hook): the save dialog offers "Contatos" and the vcf filter; cancelled, nothing said.
            {vc, "", "", Efeito::Confere, "", {}, 0, dialogo,
             [&](Form&) -> std::string {
                 if (nome != "Contatos" || filtro != "Arquivos vcf|.vcf") return "the dialog offers " + nome + " | " + filtro;
                 return Messages().Shown().size() == ditas ? "" : "said " + Messages().Last().text;
             },
             "Exportar"},
        },
        DoMenu("C050"));
    Sql("DELETE FROM CLIENTE WHERE COD_CLI = 971");
}

// "Gerar NF" of the sale closing: the invoice data form with Tag 0, its issue
// date the sale's (not today's); left without a note, the closing stays open
// with "Gerar NF" still on.
TEST_F(LeituraVendas3, GerarNFDoFechamento) {
    const auto passos = VendaAteOFechamento("01122026");
    const auto fechamento = DeOutra(DoMenu("M002"), passos);
    std::string caption, data;
    int tag = -1;
    const auto gera = [&](Form&) {
        Messages().Answer(ui::IDOK);
        Messages().Answer(ui::IDNO);
        Clica("BtnOk");
        caption.clear();
        OnNextModal([&](Form& m) {
            caption = m.Caption();
            tag = m.Tag();
            data = ControleDe(m, "EdtDataEmissao") ? Texto(m, "EdtDataEmissao") : "<none>";
            m.Close();
        });
        Clica("BtnGeraNF");
    };
    // The note made: the closing ends and the sale entry starts the next sale.
    std::string venda;
    const auto fazNota = [&](Form& f) {
        venda = platform::util::Trim(dynamic_cast<v::TFrmFechaVenda&>(f).Venda().EdtCod->Text());
        Messages().Answer(ui::IDOK);
        Messages().Answer(ui::IDNO);
        Clica("BtnOk");
        OnNextModal([&](Form& m) {
            caption = m.Caption();
            Focus(Controle(m, "EdtCodTransp"));
            Type("1");
            Focus(Controle(m, "EdtEspecie"));
            OnNextModal([](Form& r) { r.Close(); });  // the note's exits-book record
            Clica("BtnGeraNF");
            if (m.Showing()) m.Close();
        });
        Clica("BtnGeraNF");
    };
    const auto novaVenda = [&](Form& entrada) -> std::string {
        if (Um("SELECT COALESCE(COD_NF, 0) FROM VENDAS WHERE COD_VEN = " + venda) == "0") return "no note for sale " + venda;
        const std::string hoje = platform::sys::FormatDateTime("dd/mm/yyyy", platform::sys::Date());
        const std::string cod = platform::util::Trim(dynamic_cast<v::TFrmVenda&>(entrada).EdtCod->Text());
        if (cod == venda) return "the sale entry still on sale " + venda;
        return Texto(entrada, "EdtData") == hoje ? "" : "the sale entry's date " + Texto(entrada, "EdtData");
    };
    RodaTabela(
        {
            {"Fechamento da Venda", "", "", Efeito::Confere, "", {}, 0, gera,
             [&](Form& f) -> std::string {
                 if (caption != "Dados Nota Fiscal") return "Gerar NF opened \"" + caption + "\"";
                 if (tag != 0) return "the invoice data form with Tag " + std::to_string(tag);
                 if (data != "01/12/2026") return "issued on " + data + ", not the sale's 01/12/2026";
                 if (!f.Showing()) return "the closing closed";
                 return Controle(f, "BtnGeraNF").Enabled() ? "" : "Gerar NF off with no note made";
             }},
        },
        fechamento);
    RodaTabela({{"Fechamento da Venda", "", "", Efeito::Fecha, "", {}, 0, fazNota}},
               DeOutra(DoMenu("M002"), passos, novaVenda));
}

}  // namespace
}  // namespace backoffice::testing
