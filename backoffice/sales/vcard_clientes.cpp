/*
 * Builds the customer list query and turns its rows into vCard contacts. SqlExportCli makes the
 * text of the query, and ExportaVcard walks the opened data set, has ContatoDoCliente map each row
 * and hands the collected cards to TvCard to be saved. NomeArquivoVcf settles the file name and is
 * applied by the caller, since ExportaVcard uses the name as given.
 */
#include "backoffice/sales/vcard_clientes.h"

#include "backoffice/sales/mala_direta.h"

#include <common/register_forms.h>

namespace backoffice::sales {

// Conditions are joined by AND, so each ticked box narrows the list further.
std::string SqlExportCli(const FiltrosExportCli& f) {
    std::string sql = "SELECT AA.* FROM CLIENTE AA WHERE AA.ATIVO_CLI = 'S'";
    if (f.telefone) sql += " AND (AA.TELRES_CLI <> '' OR AA.CELULAR_CLI <> '')";
    if (f.endereco) sql += " AND (AA.ENDRES_CLI <> '' OR AA.ENDCOM_CLI <> '')";
    if (f.email) sql += " AND AA.EMAIL_CLI <> ''";
    // The mobile-only condition wants an empty home phone, which would clash with the wider phone
    // filter, so that filter wins when both are set. The window applies the same rule to its check
    // boxes.
    if (f.somenteCelular && !f.telefone)
        sql += " AND AA.CELULAR_CLI <> '' AND AA.TELRES_CLI = '' AND AA.TELCOM_CLI = '' AND AA.TELCOB_CLI = ''";
    return sql + " ORDER BY AA.NOME_CLI";
}

namespace {

std::string Texto(const platform::db::DataSet& d, const char* coluna) {
    // A null column becomes an empty string, so the writer drops an optional property instead of
    // meeting a null. The column must be in the data set, which is why the query selects AA.*.
    const auto& f = d.FieldByName(coluna);
    return f.IsNull() ? std::string() : f.AsString();
}

// Keeps the ASCII digits alone: "(11) 5555-0100" becomes "1155550100". A leading "+" is dropped
// too.
std::string Digitos(const std::string& s) {
    std::string r;
    for (char c : s)
        if (c >= '0' && c <= '9') r += c;
    return r;
}

std::string Aparado(const std::string& s) {
    const auto a = s.find_first_not_of(' ');
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

}  // namespace

TvContact ContatoDoCliente(const platform::db::DataSet& d) {
    TvContact c;
    c.vCardVersion = TvCardVersion::vv30;
    const std::string nome = Texto(d, "NOME_CLI");
    const std::string aparado = Aparado(nome);
    // "Ana Maria Souza" gives FirstName "Souza" and LastName "Ana", so the writer's N line reads
    // "Souza;Ana;;;". The middle words survive in FullName alone, and a one-word name fills both
    // fields.
    const auto ultimo = aparado.find_last_of(' ');
    c.FirstName = ultimo == std::string::npos ? aparado : aparado.substr(ultimo + 1);
    const auto primeiro = aparado.find(' ');
    c.LastName = primeiro == std::string::npos ? aparado : aparado.substr(0, primeiro);
    c.FullName = nome;
    c.NickName = Texto(d, "NOME_FANTASIA");
    c.Company = Texto(d, "EMPRESA_TRAB_CLI");
    c.Profession = Texto(d, "PROFISSAO_CLI");
    // A null date leaves BirthDay at 0, which the writer takes as not set, so no BDAY line
    // appears.
    if (!d.FieldByName("NASCIMENTO_CLI").IsNull()) c.BirthDay = d.FieldByName("NASCIMENTO_CLI").AsDateTime();
    c.Emails.push_back({Texto(d, "EMAIL_CLI"), TvFieldType::ftHome, true});
    using P = TvPhoneType;
    // The values are filled in by position: number, types, preferred. The mobile is the one marked
    // as preferred.
    c.PhoneNumbers.push_back({Digitos(Texto(d, "TELRES_CLI")), {P::ptVoice}, false});
    c.PhoneNumbers.push_back({Digitos(Texto(d, "CELULAR_CLI")), {P::ptText, P::ptVoice, P::ptCell}, true});
    c.PhoneNumbers.push_back({Digitos(Texto(d, "TELCOM_CLI")), {P::ptVoice}, false});
    c.PhoneNumbers.push_back({Digitos(Texto(d, "TELCOB_CLI")), {P::ptVoice}, false});
    const std::string pais = Texto(d, "PAIS");
    TvAddress casa, trabalho, outro;
    casa.AddressType = TvFieldType::ftHome;
    casa.Preferred = true;
    casa.Street = Texto(d, "ENDRES_CLI");
    casa.City = Texto(d, "CIDRES_CLI");
    casa.PostCode = Texto(d, "CEPRES_CLI");
    trabalho.AddressType = TvFieldType::ftWork;
    trabalho.Street = Texto(d, "ENDCOM_CLI");
    trabalho.City = Texto(d, "CIDCOM_CLI");
    trabalho.PostCode = Texto(d, "CEPCOM_CLI");
    outro.AddressType = TvFieldType::ftOther;
    outro.Street = Texto(d, "ENDCOB_CLI");
    outro.City = Texto(d, "CIDCOB_CLI");
    outro.PostCode = Texto(d, "CEPCOB_CLI");
    // The row has a single country, shared by the three addresses. The loop pushes copies, so it
    // must run after the fields above are filled in.
    for (auto* a : {&casa, &trabalho, &outro}) {
        a->Country = pais;
        c.Addresses.push_back(*a);
    }
    return c;
}

std::string NomeArquivoVcf(const std::string& nome) {
    std::string n = nome;
    const auto a = n.find_first_not_of(" \t");
    // The blank test has to come first, as substr would throw on npos. A blank name therefore ends
    // up as ".vcf", and "clientes" as "clientes.vcf".
    n = a == std::string::npos ? std::string() : n.substr(a, n.find_last_not_of(" \t") - a + 1);
    if (n.find(".vcf") == std::string::npos) n += ".vcf";
    return n;
}

int ExportaVcard(platform::db::DataSet& clientes, const std::string& arquivo) {
    // The right is asked before the cursor moves or a file is touched, so a refusal changes
    // nothing.
    if (!common::Acesso(kAcessoExportCli, "C")) throw MalaSemPermissao();
    TvCard card;
    for (clientes.First(); !clientes.Eof(); clientes.Next()) card.vContacts.push_back(ContatoDoCliente(clientes));
    // Reading left the cursor past the last row. It goes back to the first before saving, so the
    // caller's grid is in place even when the save throws.
    clientes.First();
    card.SaveToFile(arquivo);
    return static_cast<int>(card.vContacts.size());
}

}  // namespace backoffice::sales
