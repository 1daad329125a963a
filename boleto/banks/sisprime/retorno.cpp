// Sisprime CNAB 400 return. The file is checked whole (lengths, numeric
// occurrence and motive fields) before anything changes; the payee is taken
// from the file only with LeCedenteRetorno, and last.
#include <platform/sys/format.h>
#include <platform/util/text.h>

#include "boleto/banks/sisprime/bancosisprime.h"
#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace util = platform::util;
using namespace detail;

namespace {

Currency Valor(std::string_view l, long pos, long n) { return ReadAmountDe(l, pos, n); }
TDateTime Data6(std::string_view l, long pos) { return ReadDateDe(l, pos, 6, DateForm::ddmmyy); }

bool Numerico(const std::string& s, std::int64_t& n) { return platform::sys::TryStrToInt64(s, n); }

}  // namespace

void TOrviBancoSisprime::LerRetorno400(const TLinhasRetorno& retorno) {
    TOrviBoleto& b = Boleto();
    TOrviCedente& c = Cedente();
    if (retorno.size() < 2)
        throw EOrviBoleto(b.NomeArqRetorno + ": arquivo de retorno incompleto, sem registros após o header");
    const std::string_view h = retorno[0];
    if (ToIntDe(h, 77, 3, -1) != fpNumero)
        throw EOrviBoleto(b.NomeArqRetorno + "não é um arquivo de retorno do " + fpNome);
    const std::string_view d = retorno[1];
    const std::string empresa = TrimDe(h, 27, 20);
    const std::string nome = TrimDe(h, 47, 30);
    const std::string agencia = TrimDe(d, 26, fpTamanhoAgencia);
    const std::string conta = TrimDe(d, 30, fpTamanhoConta);
    const std::string contaDigito = Copy(d, 37, 1);
    const bool cpf = ToIntDe(d, 2, 2, 0) == 11;
    const std::string inscricao = cpf ? Copy(d, 7, 11) : Copy(d, 4, 14);
    ValidarDadosRetorno(agencia, conta, false, "");
    if (!b.LeCedenteRetorno && empresa != ZeroLeft(c.Convenio, 20))
        throw EOrviBoleto("Código da Empresa do arquivo inválido");
    for (std::size_t i = 1; i + 1 < retorno.size(); ++i) {
        const std::string_view l = retorno[i];
        if (l.empty() || l[0] != '1') continue;
        const std::string linha = b.NomeArqRetorno + ": linha " + std::to_string(i + 1);
        if (Length(l) != 400)
            throw EOrviBoleto(linha + " tem " + std::to_string(Length(l)) + " posições em vez de 400");
        std::int64_t n = 0;
        if (!Numerico(Copy(l, 109, 2), n))
            throw EOrviBoleto(linha + ": ocorrência \"" + Copy(l, 109, 2) + "\" não é numérica");
        for (long pos = 319; pos <= 327; pos += 2) {
            const std::string par = Copy(l, pos, 2);
            if (!util::Trim(par).empty() && !Numerico(par, n))
                throw EOrviBoleto(linha + ": motivo \"" + par + "\" não é numérico");
        }
    }

    b.ListadeBoletos().Clear();
    for (const std::size_t i : b.UltimaPassagem(retorno)) {
        const std::string_view l = retorno[i];
        if (l.empty() || l[0] != '1') continue;
        TOrviTitulo& t = b.CriarTituloNaLista();
        t.SeuNumero.assign(CampoDe(l, 38, 25));
        t.NumeroDocumento = Copy(l, 117, 10);
        const int ocorrencia = static_cast<int>(NumeroDe(l, 109, 2, "código de ocorrência"));
        t.OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(ocorrencia);
        t.OcorrenciaOriginal.DefinirCodigoRetorno(ocorrencia);
        if (ocorrencia == 19) {
            const std::string aceite = Copy(l, 295, 1);
            t.MotivoRejeicaoComando.push_back(aceite);
            t.DescricaoMotivoRejeicaoComando.push_back(aceite == "A" ? "A - Aceito" : "D - Desprezado");
        } else {
            const bool semprePrimeiro = ocorrencia == 2 || ocorrencia == 6 || ocorrencia == 9 || ocorrencia == 10 ||
                                        ocorrencia == 15 || ocorrencia == 17;
            for (int k = 0; k < 5; ++k) {
                const std::string par = Copy(l, 319 + 2 * k, 2);
                if (util::Trim(par).empty()) continue;  // a blank pair is no motive
                const int motivo = static_cast<int>(ToInt(par, 0));
                if (k == 0 && motivo == 0 && !semprePrimeiro) {
                    t.MotivoRejeicaoComando.push_back("00");
                    t.DescricaoMotivoRejeicaoComando.push_back("Sem Motivo");
                } else if (k == 0 || motivo != 0) {
                    t.MotivoRejeicaoComando.push_back(par);
                    t.DescricaoMotivoRejeicaoComando.push_back(
                        CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal.Tipo, motivo));
                }
            }
        }
        t.DataOcorrencia = Data6(l, 111);
        if (!CampoIgual(l, 147, 2, "00")) t.SetVencimento(Data6(l, 147));
        t.SetValorDocumento(Valor(l, 153, 13));
        t.ValorIOF = Valor(l, 215, 13);
        t.ValorAbatimento = Valor(l, 228, 13);
        t.ValorDesconto = Valor(l, 241, 13);
        t.ValorMoraJuros = Valor(l, 267, 13).ToDouble();
        t.ValorOutrosCreditos = Valor(l, 280, 13);
        t.ValorRecebido = Valor(l, 254, 13);
        t.ValorPago = t.ValorRecebido;
        t.ValorDespesaCobranca = Valor(l, 176, 13);
        t.ValorOutrasDespesas = Valor(l, 189, 13);
        t.SetCarteira(CampoDe(l, 22, 3));
        t.SetNossoNumero(CampoDe(l, 71, 11));
        if (DataPreenchidaDe(l, 296, 6)) t.DataCredito = Data6(l, 296);
    }

    b.NumeroArquivo = static_cast<int>(ToIntDe(h, 109, 5, 0));
    b.DataArquivo = Data6(h, 95);
    b.DataCreditoLanc = Data6(h, 380);
    if (b.LeCedenteRetorno) {
        c.TipoInscricao = cpf ? pFisica : pJuridica;
        try {
            c.SetCNPJCPF(inscricao);
        } catch (const EOrviBoleto&) {
            // A document the setter refuses leaves the one configured.
        }
        c.CodigoCedente = empresa;
        // The header's company name; the detail columns hold the account.
        if (!nome.empty()) c.Nome = nome;
        c.SetAgencia(agencia);
        c.AgenciaDigito = "0";
        c.SetConta(conta);
        c.ContaDigito = contaDigito;
    }
}

}  // namespace boleto
