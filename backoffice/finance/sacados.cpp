/*
 * Defines the register of boleto issuers, kept in BOLETOS_SACADO, and the checks made before one
 * is saved. Gravar fills in a default, refuses an account that another issuer already uses,
 * refuses counters set behind numbers already issued, and only then hands over to the general
 * register. Whether two accounts are the same is decided by MesmaConta, which compares the free
 * field the boleto component composes for each and falls back on the typed texts. The account
 * travels as a ContaDoCedente, built either from form values or from a database row.
 */
#include "backoffice/finance/sacados.h"

#include <platform/sys/format.h>
#include <platform/util/text.h>

#include <platform/db/lookup.h>
#include <platform/db/transaction.h>

#include <boleto/bancos.h>
#include <boleto/boleto.h>

#include <cctype>
#include <map>

namespace backoffice::finance {

using C = common::Conversao;

// Columns listed without a conversion take the default one. NOSSO_NUMERO and NUMERO_REMESSA are
// the counters that Gravar keeps from moving backwards.
common::DefinicaoCadastro SacadoBoleto() {
    common::DefinicaoCadastro d;
    d.tabela = "BOLETOS_SACADO";
    d.chave = "COD";
    d.acesso = "C1025";
    d.campos = {{"COD_EMP", C::Inteiro},        {"BANCO", C::Inteiro},          {"AGENCIA"},
                {"AGENCIA_DIGITO"},             {"CODIGO_CEDENTE"},             {"CONTA"},
                {"CONTA_DIGITO"},               {"MENSAGEM_PAGAMENTO"},         {"INSTRUCOES_DE_PAGAMENTO"},
                {"MULTA_ATRASO", C::Decimal},   {"VALOR_DIA_ATRASO", C::Decimal}, {"ESPECIE_DOC"},
                {"ESPECIE_MOEDA"},              {"ACEITE", C::TextoOuNulo},     {"CARTEIRA"},
                {"NOSSO_NUMERO", C::Inteiro},   {"SACADO_NOME"},                {"SACADO_CNPJ", C::Digitos},
                {"SACADO_ENDERECO"},            {"SACADO_NUMERO"},              {"SACADO_BAIRRO"},
                {"SACADO_CIDADE"},              {"SACADO_UF", C::TextoAparado}, {"SACADO_CEP", C::MascaraOuNula},
                {"TIPO_IMPRESSAO", C::Inteiro}, {"TIPO_REMESSA", C::Inteiro},   {"DIAS_PROTESTO", C::Inteiro},
                {"NUMERO_REMESSA", C::Inteiro}, {"CONVENIO"},              {"MODALIDADE", C::TextoAparado},
                {"CODIGO_TRANSMISSAO", C::TextoAparado}};
    d.exigencias = {{"SACADO_NOME", "Digite a Razão Social"}, {"SACADO_UF", "Selecione o Estado do Cedente"}};
    d.erroGravar = kErroGravarSacado;
    // Boletos name their issuer: it stays while one does.
    d.usos = {{"BOLETOS", {"COD_CEDENTE"}}};
    return d;
}

// This search shows the issuers of one company, through :EMP, whereas CedentesDaConta looks for a
// shared account across all companies.
common::DefinicaoConsulta ConsSacado() {
    common::DefinicaoConsulta d;
    d.nome = "frmConsSacado";  // the receivers (the settings form's too) know it so
    d.ini = "configlocal.ini";
    d.select = "SELECT * FROM BOLETOS_SACADO";
    d.colunaNome = "SACADO_NOME";
    d.colunaCodigo = "COD";
    d.filtros = {"COD_EMP = :EMP"};
    d.tags = {0, 1, 4};
    return d;
}

// Verifica recognises a bad bank by comparing the two failure texts literally, so they must change
// in both places together. "33" gives "Santander", "abc" gives "Banco Inválido" and "2" gives
// "Banco não Encontrado".
std::string DescricaoBancoBoleto(const std::string& numero) {
    static const std::map<int, const char*> kBancos = {
        {1, "Banco do Brasil"}, {4, "Banco do Nordeste"},   {21, "Banestes"},  {33, "Santander"},
        {41, "Banrisul"},       {70, "Banco BRB"},          {104, "Caixa Econômica Federal"},
        {237, "Bradesco"},      {341, "Itau"},              {389, "Banco Mercantil"},
        {399, "HSBC"},          {748, "Sicred"},            {756, "Banco ob"},
        {1042, "Caixa Econômica Federal SICOB"}};
    int n = 0;
    if (!platform::sys::TryStrToInt(platform::util::Trim(numero), n)) return "Banco Inválido";
    auto it = kBancos.find(n);
    return it == kBancos.end() ? "Banco não Encontrado" : it->second;
}

}  // namespace backoffice::finance

namespace backoffice::finance {

namespace {

constexpr int kSantander = 33, kBancoDoBrasil = 1;

// A column that is absent and one that holds only blanks both give "", so the checks below need a
// single test for "not filled in".
std::string Valor(const common::Valores& v, const char* c) {
    auto it = v.find(c);
    return it == v.end() ? std::string() : platform::util::Trim(it->second);
}

// Takes the result by value and changes only the outcome, the message and the field, so whatever
// else the caller's result carried is kept.
common::Resultado Recusa(common::Resultado r, std::string mensagem, const char* campo) {
    r.ok = false;
    r.mensagem = std::move(mensagem);
    r.campo = campo;
    return r;
}

// A text of the account compared as the bank reads it: "0098765" and "98765" are one account.
std::string Chave(const std::string& texto) {
    std::string t = platform::util::Trim(texto);
    bool digitos = !t.empty();
    for (char c : t) digitos = digitos && std::isdigit(static_cast<unsigned char>(c));
    // Text with anything but digits is compared as typed, so "0012-3" keeps its zeros. An all-zero
    // text becomes "0" and an empty one stays empty, so those two do not match.
    if (!digitos) return t;
    const auto i = t.find_first_not_of('0');
    return i == std::string::npos ? "0" : t.substr(i);
}

// Filled by position: the order must follow the fields of ContaDoCedente, and match
// kColunasDaConta and ContaDaLinha, or accounts from the form and from the database would be
// compared field against the wrong field.
ContaDoCedente ContaDosValores(const common::Valores& v) {
    return {platform::sys::StrToIntDef(Valor(v, "BANCO"), 0), Valor(v, "AGENCIA"), Valor(v, "CONTA"),
            Valor(v, "CODIGO_CEDENTE"), Valor(v, "CARTEIRA"), Valor(v, "AGENCIA_DIGITO"), Valor(v, "CONTA_DIGITO"),
            Valor(v, "CONVENIO"), Valor(v, "MODALIDADE"), Valor(v, "CODIGO_TRANSMISSAO"), Valor(v, "SACADO_CNPJ")};
}

// The free field the issuer's bank composes for one nosso número; "" when none.
std::string ChaveDoBanco(const ContaDoCedente& c) {
    using platform::util::Trim;
    // A component that rejects the data, for instance by throwing on a setter, is treated like a
    // bank with no key: the result is "" and MesmaConta compares the texts instead.
    try {
        boleto::TOrviBoleto b;
        const boleto::TOrviTipoCobranca tipo = b.GetTipoCobranca(c.banco, Trim(c.carteira));
        // With no billing type for this bank and carteira there is no layout to compose a key
        // from.
        if (tipo == boleto::cobNenhum) return {};
        boleto::TOrviCedente& ced = b.Cedente();
        ced.SetCNPJCPF(Trim(c.cnpj));
        ced.SetAgencia(Trim(c.agencia));
        ced.AgenciaDigito = Trim(c.agenciaDigito);
        ced.SetConta(Trim(c.conta));
        ced.ContaDigito = Trim(c.contaDigito);
        ced.CodigoCedente = Trim(c.codigoCedente);
        ced.Convenio = Trim(c.convenio);
        ced.Modalidade = Trim(c.modalidade);
        ced.CodigoTransmissao = Trim(c.codigoTransmissao);
        return boleto::ChaveDaConta(tipo, ced, Trim(c.carteira));
    } catch (const std::exception&) {
        return {};
    }
}

// ContaDaLinha reads these columns by position, so a column added or moved here has to be changed
// there too.
const char* const kColunasDaConta =
    "BANCO, AGENCIA, CONTA, CODIGO_CEDENTE, CARTEIRA, AGENCIA_DIGITO, CONTA_DIGITO, CONVENIO, MODALIDADE, "
    "CODIGO_TRANSMISSAO, SACADO_CNPJ";

// `de` is the index of the first account column: 3 in CedentesDaConta, whose query puts COD,
// COD_EMP and SACADO_NOME ahead, and 0 in ContaDe. Nulls become 0 for the bank and "" for the
// rest, the same values an unfilled form gives.
ContaDoCedente ContaDaLinha(const platform::db::Row& l, std::size_t de) {
    const auto texto = [&](std::size_t i) { return l.At(de + i).IsNull() ? std::string() : l.At(de + i).AsString(); };
    return {l.At(de).IsNull() ? 0 : static_cast<int>(l.At(de).AsInt64()), texto(1), texto(2), texto(3), texto(4), texto(5),
            texto(6), texto(7), texto(8), texto(9), texto(10)};
}

}  // namespace

// 7 gives "007", while 1234 is already long enough and stays "1234".
std::string TresDigitos(int cod) {
    std::string s = std::to_string(cod);
    if (s.size() < 3) s.insert(0, 3 - s.size(), '0');
    return s;
}

bool MesmaConta(const ContaDoCedente& a, const ContaDoCedente& b) {
    if (a.banco != b.banco) return false;
    const std::string ka = ChaveDoBanco(a), kb = ChaveDoBanco(b);
    // Keys count only when both sides have one. If either is empty, the decision rests on agency,
    // account, payee code and carteira, each compared without leading zeros.
    if (!ka.empty() && !kb.empty()) return ka == kb;
    return Chave(a.agencia) == Chave(b.agencia) && Chave(a.conta) == Chave(b.conta) &&
           Chave(a.codigoCedente) == Chave(b.codigoCedente) && Chave(a.carteira) == Chave(b.carteira);
}

// Pass 0 as `exceto` for an issuer not saved yet. The result is ordered by COD, so the first
// entry, which Gravar names in its refusal, is the one with the lowest code.
std::vector<CedenteDaConta> CedentesDaConta(platform::db::Transaction& t, const ContaDoCedente& conta, int exceto) {
    // Few rows a shop: compared here, as the bank compares them, not as the texts were typed.
    std::vector<CedenteDaConta> r;
    // Only the bank is filtered in SQL, since the comparison of the other fields needs the
    // component and cannot be written as a condition.
    for (const auto& l : platform::db::QueryRows(
             t, std::string("SELECT COD, COD_EMP, SACADO_NOME, ") + kColunasDaConta + " FROM BOLETOS_SACADO"
                " WHERE BANCO = :B ORDER BY COD",
             {{"B", conta.banco}})) {
        const int cod = static_cast<int>(l.At(0).AsInt64());
        if (cod != exceto && MesmaConta(ContaDaLinha(l, 3), conta))
            r.push_back({cod, l.At(1).IsNull() ? 0 : static_cast<int>(l.At(1).AsInt64()),
                         platform::util::Trim(l.At(2).AsString())});
    }
    return r;
}

// Gives no value when the issuer's row does not exist, which Gravar then treats as an account that
// has changed.
std::optional<ContaDoCedente> ContaDe(platform::db::Transaction& t, int codCedente) {
    const auto r = platform::db::QueryRow(
        t, std::string("SELECT ") + kColunasDaConta + " FROM BOLETOS_SACADO WHERE COD = :C", {{"C", codCedente}});
    if (!r) return std::nullopt;
    return ContaDaLinha(*r, 0);
}

RegistroSacadoBoleto::RegistroSacadoBoleto(platform::db::Database& db) : common::RegistroCadastro(db, SacadoBoleto()) {}

// For Santander a blank MODALIDADE takes the CARTEIRA, so a carteira of "101" is stored in both.
// Gravar calls this before building the account, so the comparison sees the value that will be
// saved.
void AjustaSacadoBoleto(common::Valores& v) {
    if (platform::sys::StrToIntDef(Valor(v, "BANCO"), 0) == kSantander && Valor(v, "MODALIDADE").empty())
        v["MODALIDADE"] = Valor(v, "CARTEIRA");
}

common::Resultado RegistroSacadoBoleto::Verifica(const common::Valores& v) const {
    // The general checks come first, and their refusal is returned as it is; the bank's own rules
    // run only on values that passed them.
    auto r = common::RegistroCadastro::Verifica(v);
    if (!r.ok) return r;
    const std::string banco = Valor(v, "BANCO");
    const std::string descricao = DescricaoBancoBoleto(banco);
    if (descricao == "Banco não Encontrado" || descricao == "Banco Inválido")
        return Recusa(r, descricao + ": informe o número de um banco de cobrança", "BANCO");
    const int numero = platform::sys::StrToIntDef(banco, 0);
    // Only "2" turns the remittance requirements off; a blank or any other value leaves them on.
    const bool comRemessa = Valor(v, "TIPO_REMESSA") != "2";
    // Either field is enough here, because AjustaSacadoBoleto fills the modality from the carteira
    // when saving. It applies even without remittance, since the barcode needs the value.
    if (numero == kSantander && Valor(v, "MODALIDADE").empty() && Valor(v, "CARTEIRA").empty())
        return Recusa(r, "Informe a Modalidade da carteira: o Santander a põe no código de barras", "MODALIDADE");
    if (numero == kBancoDoBrasil && comRemessa && Valor(v, "MODALIDADE").empty())
        return Recusa(r, "Informe a Variação da carteira: o Banco do Brasil a pede na remessa", "MODALIDADE");
    if (numero == kSantander && comRemessa && Valor(v, "CODIGO_TRANSMISSAO").empty())
        return Recusa(r, "Informe o Código de Transmissão: o Santander o pede na remessa", "CODIGO_TRANSMISSAO");
    return r;
}

// Only texts of 1 to 18 digits are counted, as 18 digits always fit a BIGINT; numbers with letters
// or left blank are passed over. An issuer with no such boleto gives 0.
long long RegistroSacadoBoleto::MaiorNossoNumero(int codCedente) const {
    return platform::db::QueryInt(Banco(),
                                  "SELECT COALESCE(MAX(CAST(NOSSO_NUMERO AS BIGINT)), 0) FROM BOLETOS WHERE COD_CEDENTE = :C"
                                  " AND TRIM(NOSSO_NUMERO) SIMILAR TO '[0-9]{1,18}'",
                                  {{"C", codCedente}});
}

// Gives 0 for an issuer without remittances, so a blank counter, which Gravar reads as 0, is
// accepted then.
long long RegistroSacadoBoleto::MaiorRemessa(int codCedente) const {
    return platform::db::QueryInt(Banco(), "SELECT COALESCE(MAX(NUMER_REMESSA), 0) FROM REMESSAS WHERE COD_CEDENTE = :C",
                                  {{"C", codCedente}});
}

common::Resultado RegistroSacadoBoleto::Gravar(bool inserindo, const common::Valores& v, const std::vector<int>& pais,
                                               std::optional<int> codigo) {
    common::Valores ajustados = v;
    AjustaSacadoBoleto(ajustados);
    // An insertion needs Pode("I"); a change needs a code and Pode("A"). Otherwise the account
    // check is skipped and the general Gravar at the end receives the call. The test of `codigo`
    // is also what makes the dereferences below valid.
    if (inserindo ? Pode("I") : codigo && Pode("A")) {
        // One account, one sequence of numbers: a second issuer on it would issue another's open
        // numbers, and the bank's payment of one would settle the other's title.
        platform::db::Transaction t(Banco(), platform::db::Isolation::ReadOnlyCommitted);
        platform::db::TransactionScope s(t);
        const ContaDoCedente conta = ContaDosValores(ajustados);
        // An issuer kept on its own account saves as before: a pair saved before this rule is
        // still edited (the return import settles none of the numbers both issued).
        const auto antes = inserindo ? std::nullopt : ContaDe(t, *codigo);
        // An insertion has no stored account, so it is always searched for. A change searches only
        // when the stored account differs from the new one, and leaves out its own row, which
        // would otherwise match on a change that MesmaConta did not see as the same.
        const auto outros = antes && MesmaConta(*antes, conta) ? std::vector<CedenteDaConta>{}
                                                               : CedentesDaConta(t, conta, inserindo ? 0 : *codigo);
        s.Commit();
        if (!outros.empty())
            return Recusa(common::Resultado{},
                          "O cedente " + TresDigitos(outros.front().cod) + " - " + outros.front().nome +
                              " já usa este banco, agência, conta, código do cedente e carteira: os dois emitiriam "
                              "os mesmos nossos números",
                          "CONTA");
    }
    if (!inserindo && codigo && Pode("A")) {
        // Moved back, the counter would issue numbers already issued: a return line would match two boletos.
        const long long maior = MaiorNossoNumero(*codigo);
        // With 120 as the highest number issued, 119 is refused and 120 accepted. A blank or
        // unreadable counter reads as 0, so it is refused once any number above 0 has been issued.
        if (platform::sys::StrToInt64Def(Valor(ajustados, "NOSSO_NUMERO"), 0) < maior)
            return Recusa(common::Resultado{}, "O Nosso Número não pode ser menor que o maior já emitido para este "
                                               "cedente: " + std::to_string(maior),
                          "NOSSO_NUMERO");
        // So would the remittance counter: the next file would carry a number the bank already has.
        const long long remessa = MaiorRemessa(*codigo);
        if (platform::sys::StrToInt64Def(Valor(ajustados, "NUMERO_REMESSA"), 0) < remessa)
            return Recusa(common::Resultado{}, "O Numero Remessa não pode ser menor que o maior já emitido para este "
                                               "cedente: " + std::to_string(remessa),
                          "NUMERO_REMESSA");
    }
    // Saves the adjusted copy rather than `v`; passing `v` would lose the modality filled in
    // above.
    return common::RegistroCadastro::Gravar(inserindo, ajustados, pais, codigo);
}

}  // namespace backoffice::finance
