// The three tables the boleto templates read: "Banco", "Cedente", "Titulo".
#include <cmath>

#include <platform/sys/currency.h>
#include <platform/util/text.h>

#include "boleto/banks/banestes/bancobanestes.h"
#include "boleto/boleto.h"
#include "boleto/print/boletofcfr.h"

namespace boleto {

namespace db = platform::db;
namespace sys = platform::sys;

namespace {

using T = db::DataType;

// One column of a table: the name that FieldByName and the templates look up, its type and the
// size handed to AddFieldDef. The integer, date and float columns below carry size 0.
struct FieldDef {
    const char* name;
    T type;
    int size;
};

// Holds a single row. PreencherDados sets these columns by name, so a renamed column has to change
// there and in the templates too. Digito needs one character only, because a check digit of 10 is
// written as "X".
const FieldDef kBanco[] = {{"Numero", T::String, 20},   {"Digito", T::String, 1},
                           {"Nome", T::String, 100},    {"DirLogo", T::String, 254},
                           {"OrientacoesBanco", T::String, 254}, {"CIP", T::String, 3}};

// Also a single row. ResponEmissao and TipoInscricao store the enum's ordinal as an integer, so
// reordering either enum would change the numbers that a template compares against.
const FieldDef kCedente[] = {
    {"Nome", T::String, 100},         {"CodigoCedente", T::String, 20}, {"CodigoTransmissao", T::String, 20},
    {"Agencia", T::String, 5},        {"AgenciaDigito", T::String, 2},  {"Conta", T::String, 20},
    {"ContaDigito", T::String, 2},    {"Modalidade", T::String, 20},    {"Convenio", T::String, 20},
    {"ResponEmissao", T::Integer, 0}, {"CNPJCPF", T::String, 18},       {"TipoInscricao", T::Integer, 0},
    {"Logradouro", T::String, 100},   {"NumeroRes", T::String, 10},     {"Complemento", T::String, 100},
    {"Bairro", T::String, 100},       {"Cidade", T::String, 100},       {"UF", T::String, 2},
    {"CEP", T::String, 9},            {"Telefone", T::String, 15}};

// One row per printed title. Payer and guarantor are flattened into the same row under the
// prefixes Sacado_ and Sacado_Avalista_, so a template finds everything for one slip in one
// record. The 600 of Mensagem must stay equal to the limit passed to Cut in IncluirTitulo.
const FieldDef kTitulo[] = {
    {"NossoNum", T::String, 100},        {"CodCedente", T::String, 100},     {"CodBarras", T::String, 100},
    {"LinhaDigitavel", T::String, 100},  {"TipoDoc", T::String, 10},         {"Vencimento", T::DateTime, 0},
    {"DataDocumento", T::DateTime, 0},   {"NumeroDocumento", T::String, 20}, {"TotalParcelas", T::Integer, 0},
    {"Parcela", T::Integer, 0},          {"EspecieDoc", T::String, 10},      {"EspecieMod", T::String, 10},
    {"UsoBanco", T::String, 4},          {"Aceite", T::String, 3},           {"DataProcessamento", T::DateTime, 0},
    {"NossoNumero", T::String, 20},      {"Carteira", T::String, 20},        {"ValorDocumento", T::Currency, 18},
    {"LocalPagamento", T::String, 100},  {"ValorMoraJuros", T::Currency, 18}, {"ValorDesconto", T::Currency, 18},
    {"ValorAbatimento", T::Currency, 18}, {"DataMoraJuros", T::DateTime, 0}, {"DataDesconto", T::DateTime, 0},
    {"DataAbatimento", T::DateTime, 0},  {"DataProtesto", T::DateTime, 0},   {"PercentualMulta", T::Float, 0},
    {"Mensagem", T::String, 600},        {"OcorrenciaOriginal", T::Integer, 0}, {"Instrucao1", T::String, 300},
    {"Instrucao2", T::String, 300},      {"Instrucao3", T::String, 300},     {"TextoLivre", T::String, 2000},
    {"Asbace", T::String, 40},           {"EMV", T::String, 500},            {"ArquivoLogoEmp", T::String, 300},
    {"Sacado_NomeSacado", T::String, 100}, {"Sacado_CNPJCPF", T::String, 18}, {"Sacado_Logradouro", T::String, 100},
    {"Sacado_Complemento", T::String, 100}, {"Sacado_Numero", T::String, 10}, {"Sacado_Bairro", T::String, 100},
    {"Sacado_Cidade", T::String, 100},   {"Sacado_UF", T::String, 2},        {"Sacado_CEP", T::String, 9},
    {"Sacado_Fone", T::String, 100},     {"Sacado_Avalista", T::String, 100}, {"Sacado_Avalista_Nome", T::String, 100},
    {"Sacado_Avalista_CNPJCPF", T::String, 18}, {"Sacado_Avalista_Logradouro", T::String, 100},
    {"Sacado_Avalista_Numero", T::String, 10}, {"Sacado_Avalista_Complemento", T::String, 100},
    {"Sacado_Avalista_Bairro", T::String, 100}, {"Sacado_Avalista_Cidade", T::String, 100},
    {"Sacado_Avalista_UF", T::String, 2}, {"Sacado_Avalista_CEP", T::String, 9}};

// N is deduced from the array, so a column added to a list above needs no count changed here. The
// definitions go in first because CreateDataSet builds the table from them.
template <std::size_t N>
void Define(db::MemDataSet& ds, const FieldDef (&defs)[N]) {
    for (const FieldDef& d : defs) ds.AddFieldDef(d.name, d.type, d.size);
    ds.CreateDataSet();
}

// Puts a line break between lines, but none before the first or after the last: {"A", "B"} gives
// "A\nB" and an empty list gives an empty text.
std::string Join(const TStringList& lines) {
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) out += (i ? "\n" : "") + lines[i];
    return out;
}

// Cut by characters: a byte cut could split an accented letter.
std::string Cut(const std::string& s, std::size_t n) { return platform::util::LeftStr(s, n); }

}  // namespace

// Has to run before PreencherDados, which finds the columns by name. Being no member of the
// printer, it gets the three tables as arguments.
void DefinirTabelasBoleto(db::MemDataSet& banco, db::MemDataSet& cedente, db::MemDataSet& titulo) {
    Define(banco, kBanco);
    Define(cedente, kCedente);
    Define(titulo, kTitulo);
}

// Appends one bank row, one beneficiary row and then the title rows. It removes nothing, so the
// tables must be empty on entry or the rows of an earlier print would be printed again. The title
// list must hold at least one title, since the beneficiary code is built from the first.
void TOrviBoletoFCFR::PreencherDados() {
    TOrviBoleto& b = *OrviBoleto();
    TOrviBanco& bank = b.Banco();
    const TOrviCedente& c = b.Cedente();
    auto set = [](db::DataSet& ds, const char* name, const db::Value& v) { ds.FieldByName(name).SetValue(v); };

    // The bank number is padded to three digits: 1 becomes "001", 21 becomes "021" and 748 stays
    // "748". A check digit of 10 has no single figure and becomes "X", as in 748-X.
    banco_.Append();
    set(banco_, "Numero", std::string(bank.Numero() < 10 ? "00" : bank.Numero() < 100 ? "0" : "") +
                              std::to_string(bank.Numero()));
    set(banco_, "Digito", bank.Digito() < 10 ? std::to_string(bank.Digito()) : std::string("X"));
    set(banco_, "Nome", bank.Nome());
    set(banco_, "DirLogo", DirLogo());
    set(banco_, "OrientacoesBanco", Join(bank.OrientacoesBanco()));
    set(banco_, "CIP", bank.CIP);
    banco_.Post();

    // CodigoCedente is taken from the first title of the list even when another one is printed
    // alone. A template that needs the code of the current title reads CodCedente in the title
    // table instead.
    cedente_.Append();
    set(cedente_, "Nome", c.Nome);
    set(cedente_, "CodigoCedente", bank.MontarCampoCodigoCedente(b.ListadeBoletos()[0]));
    set(cedente_, "CodigoTransmissao", c.CodigoTransmissao);
    set(cedente_, "Agencia", c.Agencia());
    set(cedente_, "AgenciaDigito", c.AgenciaDigito);
    set(cedente_, "Conta", c.Conta());
    set(cedente_, "ContaDigito", c.ContaDigito);
    set(cedente_, "Modalidade", c.Modalidade);
    set(cedente_, "Convenio", c.Convenio);
    set(cedente_, "ResponEmissao", static_cast<int>(c.ResponEmissao));
    set(cedente_, "CNPJCPF", c.CNPJCPF());
    set(cedente_, "TipoInscricao", static_cast<int>(c.TipoInscricao));
    set(cedente_, "Logradouro", c.Logradouro);
    set(cedente_, "NumeroRes", c.NumeroRes);
    set(cedente_, "Complemento", c.Complemento);
    set(cedente_, "Bairro", c.Bairro);
    set(cedente_, "Cidade", c.Cidade);
    set(cedente_, "UF", c.UF);
    set(cedente_, "CEP", c.CEP);
    set(cedente_, "Telefone", c.Telefone);
    cedente_.Post();

    // A negative index selects the whole list. Zero is a real choice, the first title: with two
    // titles, -1 gives two rows, while 0 or 1 gives one.
    if (IndiceImprimirIndividual < 0) {
        for (int i = 0; i < b.ListadeBoletos().Count(); ++i) IncluirTitulo(i);
    } else {
        IncluirTitulo(IndiceImprimirIndividual);
    }
}

// Works out the messages, the bar code and the ASBACE field before Append, so an exception from
// one of those leaves no half-filled row open in the table.
void TOrviBoletoFCFR::IncluirTitulo(int indice) {
    TOrviBoleto& b = *OrviBoleto();
    TOrviBanco& bank = b.Banco();
    TOrviTitulo& t = b.ListadeBoletos()[indice];
    // This is a copy, and the standard texts are added to it. Adding them to the title's own list
    // would make the messages grow with each print. The joined text is later cut to 600
    // characters, line breaks included.
    TStringList mensagem = t.Mensagem();
    b.AdicionarMensagensPadroes(t, mensagem);
    const TOrviSacado& s = t.Sacado();
    const TOrviSacadoAvalista& a = s.SacadoAvalista;
    // The beneficiary's registration type, not the payer's. It selects the label in TipoDoc: "CPF:
    // " for pFisica, "CNPJ: " for pJuridica and "DOC.: " for other values.
    const TOrviPessoa inscricao = b.Cedente().TipoInscricao;
    // Computed once and reused for LinhaDigitavel, so the drawn bars and the typed line come from
    // the same digits.
    const std::string barras = bank.MontarCodigoBarras(t);
    std::string asbace;
    // The number alone does not prove the type of the bank's class, so the cast checks it before
    // the Banestes calculation is called. For other banks or classes the Asbace column gets an
    // empty text.
    if (bank.Numero() == 21)
        if (auto* banestes = dynamic_cast<TOrviBancoBanestes*>(&bank.BancoClass()))
            asbace = banestes->CalcularCampoASBACE(t);

    titulo_.Append();
    auto set = [&](const char* name, const db::Value& v) { titulo_.FieldByName(name).SetValue(v); };
    // A date of 0 means that none was set. It is stored as null so that a template can tell a
    // missing date from a real one.
    auto date = [&](const char* name, TDateTime d) { set(name, d == 0 ? db::Value::Null() : db::Value::DateTime(d)); };
    set("NossoNum", bank.MontarCampoNossoNumero(t));
    set("CodCedente", bank.MontarCampoCodigoCedente(t));
    set("CodBarras", barras);
    set("LinhaDigitavel", bank.MontarLinhaDigitavel(barras, t));
    set("TipoDoc", inscricao == pFisica ? "CPF: " : inscricao == pJuridica ? "CNPJ: " : "DOC.: ");
    date("Vencimento", t.Vencimento());
    date("DataDocumento", t.DataDocumento);
    set("NumeroDocumento", t.NumeroDocumento);
    set("TotalParcelas", t.TotalParcelas());
    set("Parcela", t.Parcela());
    set("EspecieDoc", t.EspecieDoc);
    set("EspecieMod", t.EspecieMod());
    set("UsoBanco", t.UsoBanco());
    set("Aceite", bank.BancoClass().DefineAceiteImpressao(t));
    date("DataProcessamento", t.DataProcessamento);
    set("NossoNumero", t.NossoNumero());
    set("Carteira", bank.MontarCampoCarteira(t));
    set("ValorDocumento", t.ValorDocumento());
    set("LocalPagamento", t.LocalPagamento());
    set("ValorMoraJuros", Currency::FromDouble(t.ValorMoraJuros));
    set("ValorDesconto", t.ValorDesconto);
    set("ValorAbatimento", t.ValorAbatimento);
    date("DataMoraJuros", t.DataMoraJuros);
    date("DataDesconto", t.DataDesconto);
    date("DataAbatimento", t.DataAbatimento);
    date("DataProtesto", t.DataProtesto());
    set("PercentualMulta", t.PercentualMulta);
    set("Mensagem", Cut(Join(mensagem), 600));
    set("OcorrenciaOriginal", static_cast<int>(t.OcorrenciaOriginal.Tipo));
    set("Instrucao1", t.Instrucao1());
    set("Instrucao2", t.Instrucao2());
    set("Instrucao3", t.Instrucao3());
    set("TextoLivre", t.TextoLivre());
    set("Asbace", asbace);
    set("EMV", t.QrCode().emv);
    set("ArquivoLogoEmp", t.ArquivoLogoEmp());
    set("Sacado_NomeSacado", s.NomeSacado);
    set("Sacado_CNPJCPF", s.CNPJCPF);
    set("Sacado_Logradouro", s.Logradouro);
    set("Sacado_Complemento", s.Complemento);
    set("Sacado_Numero", s.Numero);
    set("Sacado_Bairro", s.Bairro);
    set("Sacado_Cidade", s.Cidade);
    set("Sacado_UF", s.UF);
    set("Sacado_CEP", s.CEP);
    set("Sacado_Fone", s.Fone);
    set("Sacado_Avalista", s.Avalista());
    set("Sacado_Avalista_Nome", a.NomeAvalista);
    set("Sacado_Avalista_CNPJCPF", a.CNPJCPF);
    set("Sacado_Avalista_Logradouro", a.Logradouro);
    set("Sacado_Avalista_Numero", a.Numero);
    set("Sacado_Avalista_Complemento", a.Complemento);
    set("Sacado_Avalista_Bairro", a.Bairro);
    set("Sacado_Avalista_Cidade", a.Cidade);
    set("Sacado_Avalista_UF", a.UF);
    set("Sacado_Avalista_CEP", a.CEP);
    titulo_.Post();
}

}  // namespace boleto
