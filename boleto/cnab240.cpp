// Generic FEBRABAN CNAB 240 records of the base layout: file and batch
// headers, batch and file trailers, and the return reader.
#include <platform/sys/datetime.h>
#include <platform/util/text.h>
#include <platform/util/validators.h>

#include "boleto/bancoclass.h"
#include "boleto/boleto.h"
#include "boleto/detail/cnab240registros.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace util = platform::util;
namespace sys = platform::sys;
using namespace detail;

namespace {

std::string BlocoConta(TOrviBancoClass& layout, const TOrviCedente& c) {
    const std::string codigo = util::Trim(layout.DefineCodigoCedenteHeader240());
    if (!codigo.empty()) return ZeroLeft(codigo, 14);
    return ZeroLeft(c.Conta(), 12) + layout.DefineContaDigito() + layout.DefineDigitoAgenciaConta();
}

std::string CnpjValidoOuVazio(const std::string& doc) {
    const std::string reduzido = LettersDigitsUpper(doc);
    return (util::ValidaCPF(reduzido) || util::ValidaCNPJ(reduzido)) ? reduzido : std::string();
}

}  // namespace

std::string TOrviBancoClass::GerarRegistroHeader240(int numeroRemessa) {
    TOrviCedente& c = Cedente();
    if (Length(c.ContaDigito) > 1 && util::Trim(c.DigitoVerificadorAgenciaConta).empty())
        c.DigitoVerificadorAgenciaConta = detail::RightStr(c.ContaDigito, 1);
    const std::string conta = BlocoConta(*this, c);
    const TDateTime agora = sys::Now();

    const std::string inscricao = DefineTipoInscricao();
    const std::string convenio = DefineCodigoConvenio(20);
    const std::string agenciaDigito = DefineAgenciaDigito();
    const std::string arquivo = Escrever(
        cnab240::kHeaderArquivo,
        {fpNumero, inscricao, ZeroLeft(LettersDigitsUpper(c.CNPJCPF()), 14), convenio,
         ZeroLeft(DigitsOnly(c.Agencia()), 5), agenciaDigito, conta, c.Nome, fpNome, agora,
         sys::FormatDateTime("hhnnss", agora), numeroRemessa, fpLayoutVersaoArquivo, ZeroLeft(fpDensidadeGravacao, 5),
         DefineComplementoHeader240()});
    const std::string lote = Escrever(
        cnab240::kHeaderLote,
        {fpNumero, fpLayoutVersaoLote, inscricao, ZeroLeft(CnpjValidoOuVazio(c.CNPJCPF()), 15), convenio,
         ZeroLeft(c.Agencia(), 5), agenciaDigito, conta, c.Nome, numeroRemessa, agora});
    return arquivo + "\r\n" + lote;
}

std::string TOrviBancoClass::GerarRegistroTrailler240(TStringList& remessa) {
    struct Reset {
        TOrviBancoClass& l;
        ~Reset() { l.QtdRegsLote = 0; l.QtdRegsCobranca = 0; l.VlrRegsCobranca = 0; }
    } reset{*this};
    // Assumes three segments per title when the bank writer kept no count.
    if (QtdRegsLote == 0) QtdRegsLote = static_cast<int>(remessa.size()) * 3 - 3;
    const std::string lote = Escrever(cnab240::kTrailerLote,
                                      {fpNumero, QtdRegsLote + 2, QtdRegsCobranca, Cents(VlrRegsCobranca)});
    const std::string arquivo = Escrever(cnab240::kTrailerArquivo, {fpNumero, QtdRegsLote + 4});
    return lote + "\r\n" + arquivo;
}

void TOrviBancoClass::CedenteDoRetorno240(const std::string& header) {
    TOrviCedente& c = Cedente();
    c.Nome = TrimDe(header, 73, 30);
    // The inscription kind goes first: it decides whether the number is read as a CPF.
    c.TipoInscricao = Copy(header, 18, 1) == "1" ? pFisica : pJuridica;
    c.SetCNPJCPF(DefinerCnpjCPFRetorno240(header));
    c.Convenio = TrimDe(header, 33, 20);
    ConferirNumeroDoCedente(header, DefinePosicaoAgenciaRetorno(), 5, "agência");
    c.SetAgencia(util::Trim(Copy(header, DefinePosicaoAgenciaRetorno(), 5)));
    c.AgenciaDigito = util::Trim(Copy(header, DefinePosicaoAgenciaDigiretorno(), 1));
    if (!util::Trim(DefineCodigoCedenteHeader240()).empty()) {
        c.CodigoCedente = TrimDe(header, 59, 14);
    } else {
        ConferirNumeroDoCedente(header, DefinePosicaoContaRetorno(), 12, "conta");
        c.SetConta(util::Trim(Copy(header, DefinePosicaoContaRetorno(), 12)));
        c.ContaDigito = util::Trim(Copy(header, DefinePosicaoContaDigitoRetorno(), 1));
    }
}

void TOrviBancoClass::LerRetorno240(const TLinhasRetorno& retorno) {
    SemLayoutRetorno("CNAB240");
    TOrviBoleto& b = Boleto();
    const std::string header = retorno.empty() ? std::string() : std::string(retorno.front());
    if (ToInt(Copy(header, 1, 3), -1) != fpNumero)
        throw EOrviBoleto(b.NomeArqRetorno + "não é um arquivo de retorno do " + fpNome);
    b.DataArquivo = ReadDate(Copy(header, 144, 8), DateForm::ddmmyyyy);
    b.NumeroArquivo = static_cast<int>(ToInt(Copy(header, 158, 6), 0));
    ValidarDadosRetorno("", "", false, DefinerCnpjCPFRetorno240(header));
    if (b.LeCedenteRetorno) CedenteDoRetorno240(header);
    b.ListadeBoletos().Clear();

    TOrviTitulo* atual = nullptr;
    for (const std::size_t i : b.UltimaPassagem(retorno)) {
        const std::string_view linha = retorno[i];
        const LinhaAscii ascii(linha, b.LinhasAscii(retorno));
        CamposDaLinha campo(linha);
        if (campo(8, 1) != "3") continue;
        const bool segmentoT = campo(14, 1) == "T";
        if (segmentoT) atual = &b.CriarTituloNaLista();
        // A field the title refuses names its line (the read leaves that title out).
        try {
            if (atual) LerDetalhe240(linha, *atual, segmentoT);
        } catch (const std::exception& e) {
            // A field of the line refused already names it.
            if (std::string_view(e.what()).rfind("Linha ", 0) == 0) throw;
            throw EOrviBoleto("Linha " + std::to_string(i + 1) + " do retorno: " + e.what());
        }
    }
}

namespace {

// The date of "dd/mm/yyyy" as ReadDate takes it: the digits of the three
// parts (a part that is not digits makes no date, as DigitsOnly would).
platform::sys::TDateTime DataComBarras(const std::string& texto) {
    if (texto.size() != 10 || texto[2] != '/' || texto[5] != '/') return ReadDate(DigitsOnly(texto), DateForm::ddmmyyyy);
    const char digitos[8] = {texto[0], texto[1], texto[3], texto[4], texto[6], texto[7], texto[8], texto[9]};
    return ReadDate(std::string_view(digitos, 8), DateForm::ddmmyyyy);
}

}  // namespace

void TOrviBancoClass::LerDetalhe240(std::string_view linha, TOrviTitulo& t, bool segmentoT) {
    CamposDaLinha campo(linha);
    auto de = [&](Posicao p) { return campo(p.inicio, p.tamanho); };
    auto valor = [&](Posicao p) { return ReadAmount(de(p)); };
    using cnab240::kSegmentoT;
    using cnab240::kSegmentoU;
    if (segmentoT) {
        t.SeuNumero = DefineSeuNumeroRetorno240(linha);
        t.NumeroDocumento = DefineNumeroDocumentoRetorno240(linha);
        t.SetCarteira(campo(DefinePosicaoCarteiraRetorno(), fpTamanhoCarteira));
        const std::string_view carac = de(Pos(kSegmentoT, "carteira"));
        if (carac.empty() || carac[0] < '0' || carac[0] > '9')
            throw EOrviBoleto("'" + std::string(carac) + "' is not a valid integer value");
        static const TOrviCaracTitulo kCarac[] = {tcSimples, tcVinculada, tcCaucionada, tcDescontada, tcVendor};
        if (carac[0] >= '1' && carac[0] <= '5') t.CaracTitulo = kCarac[carac[0] - '1'];
        t.SetVencimento(ReadDate(de(Pos(kSegmentoT, "vencimento")), DateForm::ddmmyyyy));
        t.SetValorDocumento(valor(Pos(kSegmentoT, "valor do documento")));
        t.SetNossoNumero(DefineNossoNumeroRetorno(linha));
        t.ValorDespesaCobranca = valor(Pos(kSegmentoT, "tarifa"));
        const int codigo = static_cast<int>(NumeroDoRetorno(de(Pos(kSegmentoT, "movimento")), "código de movimento"));
        t.OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(codigo);
        t.OcorrenciaOriginal.DefinirCodigoRetorno(codigo);
        DefineRejeicaoComplementoRetorno(linha, t);
        return;
    }
    t.ValorMoraJuros = valor(Pos(kSegmentoU, "juros e multa")).ToDouble();
    t.ValorDesconto = valor(Pos(kSegmentoU, "desconto"));
    t.ValorAbatimento = valor(Pos(kSegmentoU, "abatimento"));
    t.ValorIOF = valor(Pos(kSegmentoU, "IOF"));
    t.ValorRecebido = valor(Pos(kSegmentoU, "valor pago"));
    t.ValorPago = t.ValorRecebido;
    t.ValorCreditado = valor(Pos(kSegmentoU, "valor líquido"));
    t.ValorOutrasDespesas = valor(Pos(kSegmentoU, "outras despesas"));
    t.ValorOutrosCreditos = valor(Pos(kSegmentoU, "outros créditos"));
    const std::string ocorrencia = DefineDataOcorrencia(linha);
    if (ocorrencia != "00/00/0000") t.DataOcorrencia = DataComBarras(ocorrencia);
    t.DataCredito = ReadDate(de(Pos(kSegmentoU, "data do crédito")), DateForm::ddmmyyyy);
    DefineCanalLiquidacaoRetorno240(linha, t);
}

}  // namespace boleto
