#pragma once
// Test harness of the bank layouts: payee, payer, guarantor and title builders
// on a fixed clock, record checks (length, record type, segment letter), a
// golden-file compare whose failure shows a column ruler, return fixtures, and
// the bar codes and digitable lines every test produced, written at the end of
// the run for the outside check (MV_BOLETO_CODES names the file).
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <platform/sys/datetime.h>
#include <platform/sys/format.h>

#include "boleto/boleto.h"

namespace boleto::banks_testing {

using platform::sys::EncodeDate;
using platform::sys::EncodeDateTime;

inline Currency Money(const char* text) { return Currency::FromString(text); }

// The clock every remittance of a test is written at: 19/12/2026 09:30:15.
class RelogioFixo {
public:
    RelogioFixo() { platform::sys::SetFixedNow(EncodeDateTime(2026, 12, 19, 9, 30, 15)); }
    ~RelogioFixo() { platform::sys::ClearFixedNow(); }
    RelogioFixo(const RelogioFixo&) = delete;
    RelogioFixo& operator=(const RelogioFixo&) = delete;
};

struct Conta {
    const char* agencia = "1234";
    const char* agenciaDigito = "5";
    const char* conta = "0012345";
    const char* contaDigito = "6";
    const char* convenio = "1234567";
    const char* codigoCedente = "4567";
};

// A company payee with the given account; choose the bank first.
inline void Beneficiario(TOrviBoleto& b, const Conta& conta = {}) {
    TOrviCedente& c = b.Cedente();
    c.Nome = "Padaria Estrela Ltda";
    c.TipoInscricao = pJuridica;
    c.SetCNPJCPF("11.222.333/0001-81");
    c.SetAgencia(conta.agencia);
    c.AgenciaDigito = conta.agenciaDigito;
    c.SetConta(conta.conta);
    c.ContaDigito = conta.contaDigito;
    c.Convenio = conta.convenio;
    c.CodigoCedente = conta.codigoCedente;
    c.Cidade = "Natal";
    c.UF = "RN";
    c.CEP = "59000-000";
}

inline void Pagador(TOrviTitulo& t) {
    TOrviSacado& s = t.Sacado();
    s.Pessoa = pFisica;
    s.NomeSacado = "Maria da Conceição";
    s.CNPJCPF = "529.982.247-25";
    s.Logradouro = "Rua das Flores";
    s.Numero = "10";
    s.Complemento = "Apto 2";
    s.Bairro = "Centro";
    s.Cidade = "Natal";
    s.UF = "RN";
    s.CEP = "59000-000";
    s.Email = "maria@example.com";
}

inline void Avalista(TOrviTitulo& t) {
    TOrviSacadoAvalista& a = t.Sacado().SacadoAvalista;
    a.Pessoa = pJuridica;
    a.NomeAvalista = "Distribuidora Sol S/A";
    a.CNPJCPF = "12.345.678/0001-95";
    a.Logradouro = "Av. Central";
    a.Numero = "500";
    a.Bairro = "Lagoa Nova";
    a.Cidade = "Natal";
    a.UF = "RN";
    a.CEP = "59075-000";
}

// A registration with payer, document 01/12/2026 and the given carteira.
inline TOrviTitulo& Titulo(TOrviBoleto& b, const char* carteira, const char* documento, const char* nosso,
                           const char* valor, platform::sys::TDateTime vencimento) {
    TOrviTitulo& t = b.CriarTituloNaLista();
    t.SetCarteira(carteira);
    t.NumeroDocumento = documento;
    t.SeuNumero = documento;
    t.SetNossoNumero(nosso);
    t.SetValorDocumento(Money(valor));
    t.SetVencimento(vencimento);
    t.DataDocumento = EncodeDate(2026, 12, 1);
    t.EspecieDoc = "DM";
    Pagador(t);
    return t;
}

// 1-based field of a record.
inline std::string Campo(const std::string& linha, std::size_t pos, std::size_t n) {
    return pos - 1 < linha.size() ? linha.substr(pos - 1, n) : std::string();
}

// Lines of a remittance text (CR LF).
inline std::vector<std::string> Linhas(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) end = text.size();
        out.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return out;
}

// A record of the given length whose record type is `tipo` at column
// `colunaTipo` and, for CNAB 240 details, whose segment letter is `segmento`.
inline void ExpectRegistro(const std::string& linha, std::size_t tamanho, std::size_t colunaTipo, char tipo,
                           char segmento = 0) {
    EXPECT_EQ(linha.size(), tamanho) << linha;
    EXPECT_EQ(Campo(linha, colunaTipo, 1), std::string(1, tipo)) << linha;
    if (segmento) {
        EXPECT_EQ(Campo(linha, 14, 1), std::string(1, segmento)) << linha;
    }
}

// Remittance records: 240 or 400 characters (444 for a Bradesco-family
// type 1 with its NF-e key), CR LF after every line.
inline void ExpectRegistrosCnab(const std::string& arquivo, std::size_t tamanho) {
    ASSERT_GE(arquivo.size(), 2u);
    EXPECT_EQ(arquivo.substr(arquivo.size() - 2), "\r\n");
    for (const std::string& l : Linhas(arquivo))
        EXPECT_TRUE(l.size() == tamanho || (tamanho == 400 && l.size() == 444 && l[0] == '1')) << l.size() << ": " << l;
}

inline std::string Regua(std::size_t n) {
    std::string dezenas, unidades;
    for (std::size_t i = 1; i <= n; ++i) {
        dezenas += i % 10 == 0 ? static_cast<char>('0' + (i / 10) % 10) : ' ';
        unidades += static_cast<char>('0' + i % 10);
    }
    return dezenas + "\n" + unidades;
}

inline std::string LerArquivo(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Compares with tests/banks/golden/<name>; MV_UPDATE_GOLDEN=1 rewrites it.
// A difference shows both lines under a column ruler and the first column.
inline void ExpectGolden(const std::string& atual, const std::string& nome) {
    const char* src = std::getenv("MV_SOURCE_DIR");
    ASSERT_NE(src, nullptr) << "MV_SOURCE_DIR not set";
    const std::string path = std::string(src) + "/boleto/tests/banks/golden/" + nome;
    if (const char* up = std::getenv("MV_UPDATE_GOLDEN"); up && std::string(up) == "1")
        std::ofstream(path, std::ios::binary) << atual;
    const std::string esperado = LerArquivo(path);
    ASSERT_FALSE(esperado.empty()) << "missing golden file " << path << " (run once with MV_UPDATE_GOLDEN=1)";
    const auto a = Linhas(atual), e = Linhas(esperado);
    for (std::size_t i = 0; i < std::max(a.size(), e.size()); ++i) {
        const std::string la = i < a.size() ? a[i] : "(no line)", le = i < e.size() ? e[i] : "(no line)";
        if (la == le) continue;
        std::size_t col = 0;
        while (col < la.size() && col < le.size() && la[col] == le[col]) ++col;
        FAIL() << nome << ": line " << i + 1 << " differs from column " << col + 1 << "\n"
               << Regua(std::max(la.size(), le.size())) << "\n"
               << le << "  (expected)\n"
               << la << "  (written)";
    }
    EXPECT_EQ(atual, esperado) << nome << ": same lines, different line ends";
}

// A line of n blanks with fields put at 1-based columns.
struct Linha {
    std::string s;
    explicit Linha(std::size_t n) : s(n, ' ') {}
    Linha& at(std::size_t pos, const std::string& v) {
        s.replace(pos - 1, v.size(), v);
        return *this;
    }
    operator std::string() const { return s; }
};

// The lines the last return read left out, as "line: reason".
inline std::vector<std::string> NaoLidas(const TOrviBoleto& b) {
    std::vector<std::string> r;
    for (const TOrviLinhaNaoLida& l : b.LinhasNaoLidas()) r.push_back(std::to_string(l.linha) + ": " + l.motivo);
    return r;
}
using Nomes = std::vector<std::string>;

inline std::string Arquivo(const std::vector<std::string>& linhas) {
    std::string t;
    for (const auto& l : linhas) t += l + "\r\n";
    return t;
}

// ---- the codes every bank test produced ----

struct Codigo {
    std::string rotulo, barras, linha, valorCentavos, vencimento;
};

inline std::vector<Codigo>& CodigosProduzidos() {
    static std::vector<Codigo> codigos;
    return codigos;
}

// The title's bar code, kept (with its digitable line, amount and due date)
// for the outside check.
inline std::string CodigoDeBarras(TOrviBoleto& b, const TOrviTitulo& t, const std::string& rotulo) {
    const std::string barras = b.Banco().MontarCodigoBarras(t);
    const std::string linha = b.Banco().MontarLinhaDigitavel(barras, t);
    CodigosProduzidos().push_back({rotulo, barras, linha,
                                   std::to_string(t.ValorDocumento().RoundHalfEven(2).Raw() / 100),
                                   platform::sys::FormatDateTime("yyyy-mm-dd", t.Vencimento())});
    return barras;
}

class GravaCodigos : public ::testing::Environment {
public:
    void TearDown() override {
        const char* path = std::getenv("MV_BOLETO_CODES");
        if (!path || !*path) return;
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        for (const Codigo& c : CodigosProduzidos())
            out << c.rotulo << '|' << c.barras << '|' << c.linha << '|' << c.valorCentavos << '|' << c.vencimento << '\n';
        if (!out) ADD_FAILURE() << "could not write " << path;
    }
};

}  // namespace boleto::banks_testing
