#pragma once
// Builders for the boleto tests: a component with a complete payee, titles
// with fixed dates, a small layout that writes detail records and a free
// field, and an independent check of bar codes and digitable lines.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include <platform/sys/datetime.h>
#include <platform/sys/paths.h>

#include "boleto/boleto.h"
#include "boleto/detail/strings.h"

namespace boleto::testing {

using platform::sys::EncodeDate;

inline Currency Money(const char* text) { return Currency::FromString(text); }

inline void FillCedente(TOrviBoleto& b) {
    TOrviCedente& c = b.Cedente();
    c.Nome = "Padaria Estrela Ltda";
    c.TipoInscricao = pJuridica;
    c.SetCNPJCPF("11.222.333/0001-81");
    c.SetAgencia("1234");
    c.AgenciaDigito = "5";
    c.SetConta("98765");
    c.ContaDigito = "4";
    c.CodigoCedente = "4567";
    c.Convenio = "123456";
    c.Cidade = "Natal";
    c.CEP = "59000-000";
    c.UF = "RN";
}

inline TOrviTitulo& AddTitulo(TOrviBoleto& b, const char* documento, const char* nosso, const char* valor,
                              platform::sys::TDateTime vencimento) {
    TOrviTitulo& t = b.CriarTituloNaLista();
    t.NumeroDocumento = documento;
    t.SetCarteira("9");
    t.SetNossoNumero(nosso);
    t.SetValorDocumento(Money(valor));
    t.SetVencimento(vencimento);
    t.DataDocumento = EncodeDate(2026, 12, 1);
    t.Sacado().NomeSacado = "Maria da Conceição";
    t.Sacado().CNPJCPF = "52998224725";
    t.Sacado().Logradouro = "Rua das Flores";
    t.Sacado().Numero = "10";
    t.Sacado().Cidade = "Natal";
    t.Sacado().UF = "RN";
    t.Sacado().CEP = "59000000";
    return t;
}

// A layout that writes three CNAB 240 segments (P, Q, R) and one CNAB 400
// detail per title and supplies a 25-digit free field, so that the generic
// records can be exercised end to end.
class TestLayout : public TOrviBancoClass {
public:
    explicit TestLayout(TOrviBanco& owner) : TOrviBancoClass(owner) {
        fpNumero = 999;
        fpDigito = 1;
        fpNome = "BANCO TESTE";
        fpTamanhoCarteira = 2;
        fpTamanhoAgencia = 4;
        fpTamanhoConta = 7;
        fpLayoutVersaoArquivo = 87;
        fpLayoutVersaoLote = 45;
    }
    const char* ClassName() const override { return "TestLayout"; }

    std::string DefineCampoLivreCodigoBarras(const TOrviTitulo& t) override {
        using namespace detail;
        return ZeroLeft(Cedente().Agencia(), 4) + ZeroLeft(t.Carteira(), 2) + ZeroLeft(t.NossoNumero(), 11) +
               ZeroLeft(Cedente().Conta(), 7) + "0";
    }

    std::string GerarRegistroTransacao240(TOrviTitulo& t) override {
        using namespace detail;
        auto seg = [&](char s, const std::string& body) {
            ++sequencia_;
            return IntDigits(fpNumero, 3) + "0001" + "3" + IntDigits(sequencia_, 5) + std::string(1, s) + " " +
                   "01" + BlankRight(body, 223);
        };
        const std::string p = seg('P', ZeroLeft(t.NossoNumero(), 20) + IntDigits(Cents(t.ValorDocumento()), 15));
        const std::string q = seg('Q', BlankRight(t.Sacado().NomeSacado, 40));
        return p + "\r\n" + q + "\r\n" + seg('R', std::string());
    }

    void GerarRegistroTransacao400(TOrviTitulo& t, TStringList& remessa) override {
        using namespace detail;
        std::string linha = "1" + BlankRight(t.NumeroDocumento, 25) + ZeroLeft(t.NossoNumero(), 11) +
                            IntDigits(Cents(t.ValorDocumento()), 13) + BlankRight(t.Sacado().NomeSacado, 40);
        remessa.push_back(BlankRight(linha, 394) + IntDigits(static_cast<int>(remessa.size()) + 1, 6));
    }

private:
    int sequencia_ = 0;
};

inline void UseTestLayout(TOrviBoleto& b) { b.Banco().UsarLayout(std::make_unique<TestLayout>(b.Banco())); }

// Bank 633's identity with the generic return readers taken as its own, so that
// they can be read end to end (the real 633 layout has no return layout).
class GenericReturnLayout : public TOrviBancoClass {
public:
    explicit GenericReturnLayout(TOrviBanco& owner) : TOrviBancoClass(owner) {
        fpNumero = 633;
        fpDigito = 2;
        fpNome = "RENDIMENTO";
        fpTamanhoMaximoNossoNum = 11;
        fpTamanhoAgencia = 4;
        fpTamanhoConta = 7;
        fpTamanhoCarteira = 2;
        fpLeRetorno = true;
    }
    const char* ClassName() const override { return "GenericReturnLayout"; }
};

inline void UseGenericReturnLayout(TOrviBoleto& b) {
    b.Banco().UsarLayout(std::make_unique<GenericReturnLayout>(b.Banco()));
}

// Modulo 10 (weights 2,1 from the right, products above 9 summed by digit).
inline int Mod10(const std::string& digits) {
    int sum = 0, w = 2;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        int p = (*it - '0') * w;
        sum += p > 9 ? p - 9 : p;
        w = w == 2 ? 1 : 2;
    }
    return (10 - sum % 10) % 10;
}

// The general bar-code digit: modulo 11, weights 2..9, 0/1/10 give 1.
inline int Mod11Barcode(const std::string& digits) {
    int sum = 0, w = 2;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        sum += (*it - '0') * w;
        w = w == 9 ? 2 : w + 1;
    }
    int d = 11 - sum % 11;
    return (d == 0 || d == 10 || d == 11) ? 1 : d;
}

// Checks a bar code and its digitable line against each other.
inline void ExpectBarcodeAndLineAgree(const std::string& barcode, const std::string& line) {
    ASSERT_EQ(barcode.size(), 44u) << barcode;
    EXPECT_EQ(barcode[4] - '0', Mod11Barcode(barcode.substr(0, 4) + barcode.substr(5))) << barcode;
    std::string l;
    for (char ch : line)
        if (ch != '.' && ch != ' ') l += ch;
    ASSERT_EQ(l.size(), 47u) << line;
    const std::string f1 = l.substr(0, 9), f2 = l.substr(10, 10), f3 = l.substr(21, 10);
    EXPECT_EQ(l[9] - '0', Mod10(f1)) << line;
    EXPECT_EQ(l[20] - '0', Mod10(f2)) << line;
    EXPECT_EQ(l[31] - '0', Mod10(f3)) << line;
    EXPECT_EQ(f1, barcode.substr(0, 4) + barcode.substr(19, 5));
    EXPECT_EQ(f2, barcode.substr(24, 10));
    EXPECT_EQ(f3, barcode.substr(34, 10));
    EXPECT_EQ(l.substr(32, 1), barcode.substr(4, 1));
    EXPECT_EQ(l.substr(33), barcode.substr(5, 14));
}

// A fresh temporary folder, removed at the end of the test.
class TempDir {
public:
    std::string path() const { return folder_.Path().substr(0, folder_.Path().size() - 1); }

private:
    platform::sys::TempFolder folder_{"boleto"};
};

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Compares with tests/golden/<name>; MV_UPDATE_GOLDEN=1 rewrites the reference.
inline void ExpectGolden(const std::string& actual, const std::string& name) {
    const char* src = std::getenv("MV_SOURCE_DIR");
    ASSERT_NE(src, nullptr) << "MV_SOURCE_DIR not set";
    const std::string path = std::string(src) + "/boleto/tests/golden/" + name;
    if (const char* up = std::getenv("MV_UPDATE_GOLDEN"); up && std::string(up) == "1") {
        std::ofstream(path, std::ios::binary) << actual;
    }
    const std::string expected = ReadFile(path);
    ASSERT_FALSE(expected.empty()) << "missing golden file " << path << " (run once with MV_UPDATE_GOLDEN=1)";
    std::istringstream a(actual), e(expected);
    std::string la, le;
    int n = 0;
    while (true) {
        const bool ga = static_cast<bool>(std::getline(a, la));
        const bool ge = static_cast<bool>(std::getline(e, le));
        ++n;
        if (!ga && !ge) break;
        ASSERT_EQ(la, le) << "first difference at line " << n << " of " << name;
    }
}

}  // namespace boleto::testing
