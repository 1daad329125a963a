// Banese returns. The bank, and without LeCedenteRetorno the payee, are
// checked, and every occurrence and motive is a number, before anything
// changes; the payee is taken from the file only with LeCedenteRetorno; a
// blank or "00" motive is no motive. CNAB 240: segments T, U and W.
#include <algorithm>

#include <platform/sys/error.h>
#include <platform/util/text.h>

#include "boleto/banco.h"
#include "boleto/banks/banese/bancobanese.h"
#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace util = platform::util;
using namespace detail;

namespace {

Currency Valor(std::string_view l, long pos, long n) { return ReadAmountDe(l, pos, n); }

TDateTime Data6(std::string_view l, long pos) { return ReadDateDe(l, pos, 6, DateForm::ddmmyy); }

bool Numerico(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

[[noreturn]] void NaoNumerico(std::size_t linha, const char* campo, std::string_view valor) {
    throw EOrviBoleto("Linha " + std::to_string(linha + 1) + " do retorno: " + campo + " \"" + std::string(valor) +
                      "\" não é numérico");
}

std::string EspecieRetorno(const std::string& codigo) {
    if (util::Trim(codigo).empty()) return "99";
    switch (ToInt(codigo, -1)) {
        case 1: case 21: return "DM";
        case 2: case 22: return "NP";
        case 3: case 23: return "NS";
        case 4: case 24: return "CS";
        case 5: case 25: return "RC";
        case 10: case 30: return "LC";
        case 11: case 31: return "DS";
        default: return "DV";
    }
}

}  // namespace

void TOrviBancoBanese::LerRetorno400(const TLinhasRetorno& retorno) {
    TOrviBoleto& b = Boleto();
    TOrviCedente& c = Cedente();
    const std::string_view h = retorno.empty() ? std::string_view() : retorno.front();
    if (ToInt(Copy(h, 77, 3), -1) != fpNumero)
        throw EOrviBoleto(b.NomeArqRetorno + "não é um arquivo de retorno do " + fpNome);
    for (std::size_t i = 1; i + 1 < retorno.size(); ++i) {
        const std::string_view l = retorno[i];
        if (Copy(l, 1, 1) != "1") continue;
        if (const std::string o = Copy(l, 109, 2); !Numerico(o)) NaoNumerico(i, "código de ocorrência (colunas 109-110)", o);
        for (long pos = 378; pos <= 384; pos += 2)
            if (const std::string m = Copy(l, pos, 2); !util::Trim(m).empty() && !Numerico(m))
                NaoNumerico(i, "motivo (colunas 378-385)", m);
    }
    const std::string nome = TrimDe(h, 47, 30);
    const std::string conta = TrimDe(h, 27, 11);
    const std::string_view d = retorno.size() > 1 ? retorno[1] : std::string_view();
    const int tipo = static_cast<int>(ToInt(Copy(d, 2, 2), 0));
    const std::string cnpj = tipo == 1 ? Copy(d, 7, 11) : Copy(d, 4, 14);
    if (!b.LeCedenteRetorno) {
        if (LettersDigitsUpper(cnpj) != LettersDigitsUpper(c.CNPJCPF()))
            throw EOrviBoleto("CNPJ\\CPF do arquivo inválido");
        // The header zero-fills the account to 11: compared as a number.
        if (!Numerico(conta) || ToInt(conta, -1) != ToInt(DigitsOnly(c.Conta()), -2))
            throw EOrviBoleto("Agencia\\Conta do arquivo inválido");
    }
    b.DataArquivo = Data6(h, 95);
    if (b.LeCedenteRetorno) {
        c.SetCNPJCPF(cnpj);  // first: an invalid number leaves the payee as it was
        c.Nome = nome;
        c.SetConta(conta);
        c.TipoInscricao = tipo == 1 ? pFisica : pJuridica;
    }
    b.ListadeBoletos().Clear();

    for (const std::size_t i : b.UltimaPassagem(retorno)) {
        const std::string_view l = retorno[i];
        if (Copy(l, 1, 1) != "1") continue;
        TOrviTitulo& t = b.CriarTituloNaLista();
        t.SeuNumero.assign(CampoDe(l, 38, 25));
        t.NumeroDocumento = Copy(l, 117, 10);
        const int ocorrencia = static_cast<int>(NumeroDe(l, 109, 2, "código de ocorrência"));
        t.OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(ocorrencia);
        t.OcorrenciaOriginal.DefinirCodigoRetorno(ocorrencia);
        for (long pos = 378; pos <= 384; pos += 2) {
            const std::string m = Copy(l, pos, 2);
            if (util::Trim(m).empty() || m == "00") continue;
            t.MotivoRejeicaoComando.push_back(m);
            t.DescricaoMotivoRejeicaoComando.push_back(
                CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal.Tipo, static_cast<int>(ToInt(m, 0))));
        }
        t.DataOcorrencia = Data6(l, 111);
        t.EspecieDoc = EspecieRetorno(Copy(l, 174, 2));
        t.SetVencimento(Data6(l, 147));
        t.SetValorDocumento(Valor(l, 156, 10));
        t.ValorIOF = Valor(l, 215, 13);
        t.ValorAbatimento = Valor(l, 228, 13);
        t.ValorDesconto = Valor(l, 241, 13);
        t.ValorMoraJuros = Valor(l, 267, 13).ToDouble();
        t.ValorOutrosCreditos = Valor(l, 280, 13);
        t.ValorRecebido = Valor(l, 254, 13);
        t.ValorPago = t.ValorRecebido;
        t.SetNossoNumero(CampoDe(l, 63, 8));
        t.SetCarteira(CampoDe(l, 108, 1));
        t.ValorDespesaCobranca = Valor(l, 176, 13);
        if (DataPreenchida(Copy(l, 111, 6))) {
            t.DataCredito = Data6(l, 111);
            t.DataBaixa = t.DataCredito;
        }
        t.CodigoLiquidacao = Copy(l, 83, 2);
    }
}

namespace {

// dd/mm/yy from the day, month and year columns; 0 for "00/00/00".
TDateTime DataPartes(std::string_view l, long dia, long mes, long ano) {
    if (LinhaAsciiDaThread(l)) {
        // In place: the six digits put together without strings.
        const std::string_view d = CampoAscii(l, dia, 2), m = CampoAscii(l, mes, 2), a = CampoAscii(l, ano, 2);
        if (d.size() == 2 && m.size() == 2 && a.size() == 2) {
            const char digitos[6] = {d[0], d[1], m[0], m[1], a[0], a[1]};
            const std::string_view v(digitos, 6);
            return v == "000000" ? 0 : ReadDate(v, DateForm::ddmmyy);
        }
    }
    std::string tmp, digitos;
    digitos.append(CopyView(l, dia, 2, tmp)).append(CopyView(l, mes, 2, tmp)).append(CopyView(l, ano, 2, tmp));
    return digitos == "000000" ? 0 : ReadDate(digitos, DateForm::ddmmyy);
}

}  // namespace

void TOrviBancoBanese::LerRetorno240(const TLinhasRetorno& retorno) {
    TOrviBoleto& b = Boleto();
    TOrviCedente& c = Cedente();
    const std::string_view h = retorno.empty() ? std::string_view() : retorno.front();
    if (Copy(h, 1, 3) != IntDigits(fpNumero, 3))
        throw EOrviBoleto(b.NomeArqRetorno + "não é um arquivo de retorno do " + fpNome);
    std::string tmp, tmp2;
    for (std::size_t i = 1; i + 1 < retorno.size(); ++i) {
        const std::string_view l = retorno[i];
        const std::string_view segmento = CopyView(l, 14, 1, tmp);
        if (segmento != "T" && segmento != "W") continue;
        const bool w = segmento == "W";
        if (const std::string_view o = CopyView(l, 16, 2, tmp2); !Numerico(o))
            NaoNumerico(i, "código de movimento (colunas 16-17)", o);
        if (w)
            if (const std::string_view m = CopyView(l, 29, 2, tmp2); !Numerico(m)) NaoNumerico(i, "motivo (colunas 29-30)", m);
    }
    const std::string_view lote = retorno.size() > 1 ? retorno[1] : std::string_view();
    const std::string nome = TrimDe(h, 73, 30);
    const std::string agencia = TrimDe(h, 53, 5);
    const std::string conta = TrimDe(h, 59, 5);
    const std::string digito = Copy(h, 64, 1);
    const std::string cnpj = c.TipoInscricao == pJuridica ? detail::RightStr(TrimDe(lote, 19, 15), 14)
                                                          : detail::RightStr(TrimDe(lote, 23, 11), 11);
    ValidarDadosRetorno(agencia, conta + digito, true, cnpj);
    b.NumeroArquivo = static_cast<int>(ToInt(Copy(h, 158, 6), 0));
    b.DataArquivo = DataPartes(lote, 192, 194, 198);
    b.DataCreditoLanc = DataPartes(lote, 200, 202, 206);
    if (b.LeCedenteRetorno) {
        c.SetCNPJCPF(cnpj);
        c.Nome = nome;
        c.SetAgencia(agencia);
        c.AgenciaDigito = "0";
        c.SetConta(conta);
        c.ContaDigito = digito;
        c.CodigoCedente = conta + digito;
        c.TipoInscricao = Copy(lote, 18, 1) == "1" ? pFisica : pJuridica;
    }
    b.ListadeBoletos().Clear();

    TOrviTitulo* t = nullptr;
    for (const std::size_t i : b.UltimaPassagem(retorno)) {
        const std::string_view l = retorno[i];
        const LinhaAscii ascii(l, b.LinhasAscii(retorno));
        CamposDaLinha campo(l);
        const std::string segmento(campo(14, 1));
        if (segmento == "T") {
            t = &b.CriarTituloNaLista();
            const std::string ocorrencia(campo(16, 2));
            const int codigo = static_cast<int>(ToInt(ocorrencia, 0));
            t->SeuNumero.assign(TrimView(CampoDe(l, 106, 25)));
            t->NumeroDocumento.assign(campo(59, 11));
            t->OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(codigo);
            t->OcorrenciaOriginal.DefinirCodigoRetorno(codigo);
            std::string nomeLido;
            t->SacadoDoRetorno(pFisica, {}, CopyView(l, 149, 40, nomeLido));
            if (const TDateTime v = DataPartes(l, 74, 76, 80); v > 0) t->SetVencimento(v);
            t->SetValorDocumento(ReadAmountDe(l, 82, 15));
            t->ValorDespesaCobranca = ReadAmountDe(l, 199, 15);
            t->SetNossoNumero(TrimDe(l, 42, 15));
            t->SetCarteira(campo(40, 2));
            const int banco = static_cast<int>(ToIntDe(l, 97, 3, -1));
            t->Liquidacao.Banco = banco == 0 ? 104 : banco;
            t->Liquidacao.Agencia.assign(campo(100, 5));
            t->Liquidacao.Origem.clear();
            if (ocorrencia == "06" || ocorrencia == "09" || ocorrencia == "17") {
                t->CodigoLiquidacao = Copy(l, 214, 2);
                t->CodigoLiquidacaoDescricao = CodigoLiquidacao_Descricao(static_cast<int>(ToInt(t->CodigoLiquidacao, 0)));
                const int forma = static_cast<int>(ToInt(Copy(l, 216, 2), 0));
                t->Liquidacao.FormaPagto = forma == 1 ? "Dinheiro" : forma == 2 ? "Cheque" : "";
            }
            // Only zeros and blanks: no seu número.
            const std::string_view seu = t->SeuNumero.view();
            if (std::all_of(seu.begin(), seu.end(), [](char c) { return c == '0' || static_cast<unsigned char>(c) <= ' '; })) {
                t->SeuNumero.assign(t->NossoNumero());
                t->NumeroDocumento = t->NossoNumero();
            }
            if (ocorrencia == "02" || ocorrencia == "03" || ocorrencia == "26" || ocorrencia == "30") {
                const int motivo = static_cast<int>(ToInt(Copy(l, 214, 2), 0));
                if (motivo != 0) {
                    t->MotivoRejeicaoComando.push_back(std::to_string(motivo));
                    t->DescricaoMotivoRejeicaoComando.push_back(
                        CodMotivoRejeicaoToDescricao(t->OcorrenciaOriginal.Tipo, motivo));
                }
            }
        } else if (!t) {
            continue;
        } else if (segmento == "U") {
            if (DataPreenchidaDe(l, 138, 6)) t->DataOcorrencia = ReadDateDe(l, 138, 8, DateForm::ddmmyyyy);
            if (DataPreenchidaDe(l, 146, 6)) t->DataCredito = ReadDateDe(l, 146, 8, DateForm::ddmmyyyy);
            t->ValorMoraJuros = ReadAmountDe(l, 18, 15).ToDouble();
            t->ValorDesconto = ReadAmountDe(l, 33, 15);
            t->ValorAbatimento = ReadAmountDe(l, 48, 15);
            t->ValorIOF = ReadAmountDe(l, 63, 15);
            // The amounts' common meaning: paid and received 78-92, credited 93-107.
            t->ValorPago = ReadAmountDe(l, 78, 15);
            t->ValorRecebido = t->ValorPago;
            t->ValorCreditado = ReadAmountDe(l, 93, 15);
            t->ValorOutrasDespesas = ReadAmountDe(l, 108, 15);
            t->ValorOutrosCreditos = ReadAmountDe(l, 123, 15);
        } else if (segmento == "W") {
            const std::string motivo(campo(29, 2));
            if (motivo == "00") continue;
            t->MotivoRejeicaoComando.push_back(motivo);
            t->DescricaoMotivoRejeicaoComando.push_back(CodMotivoRejeicaoToDescricao(
                CodOcorrenciaToTipo(static_cast<int>(NumeroDe(l, 16, 2, "código de movimento"))),
                static_cast<int>(ToInt(motivo, 0))));
        }
    }
}

}  // namespace boleto
