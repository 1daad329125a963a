// Sicredi CNAB 400 return: header, details "1" and their PIX lines "8". The
// file is checked whole before anything changes; the payee is taken from the
// file only with LeCedenteRetorno, and last, so a refused file leaves it as
// it was. The selector's nosso-número width is given back after the read.
#include <platform/util/text.h>
#include <platform/util/validators.h>

#include "boleto/banco.h"
#include "boleto/banks/sicredi/bancosicredi.h"
#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace util = platform::util;
using namespace detail;

namespace {

Currency Valor(std::string_view l, long pos, long n) { return ReadAmount(Copy(l, pos, n)); }

TDateTime DataAAAAMMDD(std::string_view l, long pos) {
    return ReadDate(Copy(l, pos + 6, 2) + Copy(l, pos + 4, 2) + Copy(l, pos, 4), DateForm::ddmmyyyy);
}

struct Largura {
    TOrviBanco& banco;
    int antes;
    explicit Largura(TOrviBanco& b) : banco(b), antes(b.TamanhoMaximoNossoNum()) {}
    ~Largura() { banco.SetTamanhoMaximoNossoNum(antes); }
    Largura(const Largura&) = delete;
    Largura& operator=(const Largura&) = delete;
};

void Especie(TOrviTitulo& t, char letra) {
    static constexpr struct {
        char letra;
        const char* especie;
    } k[] = {{'A', "DMI"}, {'B', "DR"}, {'C', "NP"}, {'D', "NR"}, {'E', "NS"}, {'G', "RC"},
             {'H', "LC"},  {'I', "ND"}, {'J', "DSI"}, {'K', "OS"}, {' ', "OS"}};
    for (const auto& e : k)
        if (e.letra == letra) t.EspecieDoc = e.especie;
}

}  // namespace

void TOrviBancoSicredi::LerRetorno400(const TLinhasRetorno& retorno) {
    TOrviBoleto& b = Boleto();
    TOrviCedente& c = Cedente();
    if (retorno.size() < 2)
        throw EOrviBoleto(b.NomeArqRetorno + ": arquivo de retorno incompleto, sem o registro trailer");
    const std::string_view h = retorno[0];
    if (ToInt(Copy(h, 77, 3), -1) != fpNumero)
        throw EOrviBoleto(b.NomeArqRetorno + "não é um arquivo de retorno do " + fpNome);
    const Largura largura(*fpAOwner);
    fpAOwner->SetTamanhoMaximoNossoNum(20);
    const std::string inscricao = util::Trim(Copy(h, 32, 14));
    const std::string codigo = util::Trim(Copy(h, 27, 5));
    // The file writes the code zero-filled to 5: compare it so, not as typed.
    if (!b.LeCedenteRetorno && ZeroLeft(codigo, 5) != ZeroLeft(DigitsOnly(c.CodigoCedente), 5))
        throw EOrviBoleto("Agencia\\Conta do arquivo inválido");
    for (std::size_t i = 1; i + 1 < retorno.size(); ++i) {
        const std::string_view l = retorno[i];
        if ((!l.empty() && (l[0] == '1' || l[0] == '8')) && Length(l) != 400)
            throw EOrviBoleto(b.NomeArqRetorno + ": o registro da linha " + std::to_string(i + 1) + " tem " +
                              std::to_string(Length(l)) + " posições em vez de 400");
    }

    b.ListadeBoletos().Clear();
    fpAOwner->SetTamanhoMaximoNossoNum(9);
    TOrviTitulo* ultimo = nullptr;
    for (std::size_t i = 1; i + 1 < retorno.size(); ++i) {
        const std::string_view l = retorno[i];
        if (l.empty()) continue;
        if (l[0] == '8') {
            if (!ultimo) continue;
            TOrviBoletoPIXQRCode& q = ultimo->QrCode();
            q.emv = util::TrimRight(Copy(l, 135, 256));
            q.txId = util::Trim(Copy(l, 21, 35));
            q.url = util::TrimRight(Copy(l, 57, 77));
            continue;
        }
        if (l[0] != '1') continue;
        TOrviTitulo& t = b.CriarTituloNaLista();
        ultimo = &t;
        t.SetCarteira(Copy(l, 14, 1));
        const bool completo = t.Carteira() == "1" || t.Carteira() == "A";
        if (completo) {
            t.SetNossoNumero(DefineNossoNumeroRetorno(l));
            t.SetVencimento(ReadDate(Copy(l, 147, 6), DateForm::ddmmyy));
            Especie(t, Copy(l, 175, 1)[0]);
            t.ValorDespesaCobranca = Valor(l, 176, 13);
            t.ValorOutrasDespesas = Valor(l, 189, 13);
        } else {
            t.SetNossoNumero(Copy(l, 48, 9));
        }
        t.SeuNumero.assign(Copy(l, 117, 10));
        t.NumeroDocumento = Copy(l, 117, 10);
        t.SetValorDocumento(Valor(l, 153, 13));
        t.ValorAbatimento = Valor(l, 228, 13);
        t.ValorDesconto = Valor(l, 241, 13);
        t.ValorRecebido = Valor(l, 254, 13);
        t.ValorPago = t.ValorRecebido;
        t.ValorMoraJuros = Valor(l, 267, 13).ToDouble();
        t.ValorOutrosCreditos = Valor(l, 280, 13);
        if (ToInt(Copy(l, 329, 8), 0) != 0) t.DataCredito = DataAAAAMMDD(l, 329);
        const int ocorrencia = static_cast<int>(ToInt(Copy(l, 109, 2), 0));
        t.OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(ocorrencia);
        t.OcorrenciaOriginal.DefinirCodigoRetorno(ocorrencia);
        t.DataOcorrencia = ReadDate(Copy(l, 111, 6), DateForm::ddmmyy);
        if (ocorrencia == 19) {
            const std::string aceite = Copy(l, 295, 1);
            t.MotivoRejeicaoComando.push_back(aceite);
            t.DescricaoMotivoRejeicaoComando.push_back(aceite == "A" ? "A - Aceito" : "D - Desprezado");
            continue;
        }
        for (int par = 0; par < (completo ? 5 : 1); ++par) {
            const std::string motivo = Copy(l, 319 + 2 * par, 2);
            const std::string aparado = util::Trim(motivo);
            // A blank pair is no motive; after the first, neither is "00".
            if (aparado.empty() || (par > 0 && motivo == "00")) continue;
            t.MotivoRejeicaoComando.push_back(motivo);
            t.DescricaoMotivoRejeicaoComando.push_back(CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal.Tipo, motivo));
        }
    }

    b.NumeroArquivo = static_cast<int>(ToInt(Copy(h, 111, 7), 0));
    b.DataArquivo = DataAAAAMMDD(h, 95);
    if (b.LeCedenteRetorno) {
        // Only what the file carries: name, agency and account stay as configured.
        TOrviPessoa tipo = pJuridica;
        std::string numero = inscricao;
        if (inscricao.substr(0, 10) != "0000000000" && !util::ValidaCNPJ(inscricao)) {
            tipo = pFisica;
            numero = Copy(inscricao, 4, 11);
        }
        const TOrviPessoa antes = c.TipoInscricao;
        c.TipoInscricao = tipo;
        try {
            c.SetCNPJCPF(numero);
        } catch (...) {
            c.TipoInscricao = antes;
            throw;
        }
        c.CodigoCedente = codigo;
    }
}

}  // namespace boleto
