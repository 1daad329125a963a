#pragma once
// TOrviBancoClass: the CNAB layout of one bank. Every bank layout derives from
// it and overrides only the slots its bank does differently; the base gives a
// working answer for each (generic nosso número digit, due-date factor, 44-digit
// bar code, digitable line, species and Define* codes, file name, payee checks)
// and writes / reads the generic CNAB 240 and 400 headers, trailers and returns.
// The selector (TOrviBanco) creates exactly one layout object at a time.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "boleto/calcdigito.h"
#include "boleto/detail/estrutura.h"
#include "boleto/types.h"

namespace boleto {

class TOrviBanco;
class TOrviBoleto;
class TOrviCedente;
class TOrviTextoCurto;
class TOrviTitulo;
struct TOrviIdentidadeBanco;

using TStringList = std::vector<std::string>;
// The lines of a return file being read: views into the file's text, which
// the component holds while the layout reads them.
using TLinhasRetorno = std::vector<std::string_view>;

class TOrviBancoClass {
public:
    explicit TOrviBancoClass(TOrviBanco& owner);
    virtual ~TOrviBancoClass() = default;
    TOrviBancoClass(const TOrviBancoClass&) = delete;
    TOrviBancoClass& operator=(const TOrviBancoClass&) = delete;

    // The layout's name in its identity row (for diagnostics and tests).
    virtual const char* ClassName() const { return fpNomeClasse; }

    TOrviBanco& OrviBanco() const { return *fpAOwner; }
    int Numero() const { return fpNumero; }
    int Digito() const { return fpDigito; }
    const std::string& Nome() const { return fpNome; }
    TOrviCalcDigito& Modulo() { return fpModulo; }
    int TamanhoMaximoNossoNum() const { return fpTamanhoMaximoNossoNum; }
    int TamanhoNumeroDocumento() const { return fpTamanhoNumeroDocumento; }
    int TamanhoAgencia() const { return fpTamanhoAgencia; }
    int TamanhoConta() const { return fpTamanhoConta; }
    int TamanhoCarteira() const { return fpTamanhoCarteira; }
    TStringList& OrientacoesBanco() { return fpOrientacoesBanco; }
    const std::string& CodigosMoraAceitos() const { return fpCodigosMoraAceitos; }
    const std::string& CodigosGeracaoAceitos() const { return fpCodigosGeracaoAceitos; }
    std::string LocalPagamento() { return GetLocalPagamento(); }
    int NumeroCorrespondente() const { return fpNumeroCorrespondente; }
    int LayoutVersaoArquivo() const { return fpLayoutVersaoArquivo; }
    int LayoutVersaoLote() const { return fpLayoutVersaoLote; }
    int CasasDecimaisMoraJuros() const { return fpCasasDecimaisMoraJuros; }
    int ModuloMultiplicadorInicial() const { return fpModuloMultiplicadorInicial; }
    int ModuloMultiplicadorFinal() const { return fpModuloMultiplicadorFinal; }
    int ModuloMultiplicadorAtual() const { return fpModuloMultiplicadorAtual; }
    const std::string& CodParametroMovimento() const { return fpCodParametroMovimento; }
    const std::string& DensidadeGravacao() const { return fpDensidadeGravacao; }
    int QtdRegsLote = 0;       // records of the current CNAB 240 batch
    int QtdRegsCobranca = 0;   // titles counted for the batch trailer
    double VlrRegsCobranca = 0;  // amount total for the batch trailer

    // ---- virtual slots, in slot order ----
    virtual std::string GetLocalPagamento();                                       // 0
    virtual std::string CalcularDigitoCodigoBarras(const std::string& codigo);     // 1
    virtual std::string CalcularFatorVencimento(TDateTime data);                   // 2
    virtual std::string FormatarMoraJurosRemessa(int width, const TOrviTitulo& t); // 3
    virtual std::string MontarCampoCalculoDigito(const TOrviTitulo& t);            // 4
    virtual std::string FormatarDigitoModulo();                                    // 5
    virtual std::string DefineCampoLivreCodigoBarras(const TOrviTitulo& t);        // 6
    virtual void DefineNossoNumeroRemessa(const TOrviTitulo& t, std::string& nossoNumero,
                                          std::string& digito);                    // 7
    virtual std::string MontaInstrucoesCNAB400(const TOrviTitulo& t, int registros);  // 8
    virtual std::string DefineEspecieDoc(const TOrviTitulo& t);                    // 9
    virtual std::string DefineTipoSacado(const TOrviTitulo& t);                    // 10
    virtual std::string DefineTipoSacadoAvalista(const TOrviTitulo& t);            // 11
    virtual std::string DefineCarteiraEnvio(const TOrviTitulo& t);                 // 12
    virtual std::string DefineInstrucoesProtesto(const TOrviTitulo& t);            // 13
    virtual std::string DefineCaracTitulo(const TOrviTitulo& t);                   // 14
    virtual std::string DefineCodigoNegativacao(const TOrviTitulo& t);             // 15
    virtual std::string DefineTipoDiasProtesto(const TOrviTitulo& t);              // 16
    virtual std::string DefineAceite(const TOrviTitulo& t);                        // 17
    virtual std::string DefineCodigoMoraJuros(const TOrviTitulo& t);               // 18
    virtual std::string DefineDataMoraJuros(const TOrviTitulo& t, const std::string& fmt);  // 19
    virtual std::string DefineCodigoDesconto(const TOrviTitulo& t);                // 20
    virtual std::string DefineDataDesconto(const TOrviTitulo& t, const std::string& fmt);   // 21
    virtual std::string DefineCodigoMulta(const TOrviTitulo& t);                   // 22
    virtual std::string DefineDataMulta(const TOrviTitulo& t, const std::string& fmt);      // 23
    virtual std::string DefineNossoNumeroRetorno(std::string_view linha);        // 24
    virtual int DefineTamanhoConta();                                              // 25
    virtual int DefineTamanhoAgencia();                                            // 26
    virtual int DefinePosicaoNossoNumeroRetorno();                                 // 27
    virtual int DefineTamanhoNossoNumeroRetorno();                                 // 28
    virtual int DefinePosicaoCarteiraRetorno();                                    // 29
    virtual std::string DefineDataOcorrencia(std::string_view linha);            // 30
    virtual TOrviTextoCurto DefineSeuNumeroRetorno240(std::string_view linha);   // 31
    virtual std::string DefinerCnpjCPFRetorno240(std::string_view linha);        // 32
    virtual std::string DefineNumeroDocumentoRetorno240(std::string_view linha); // 33
    virtual int DefinePosicaoAgenciaRetorno();                                     // 34
    virtual int DefinePosicaoAgenciaDigiretorno();                                 // 35
    virtual int DefinePosicaoContaRetorno();                                       // 36
    virtual int DefinePosicaoContaDigitoRetorno();                                 // 37
    virtual void DefineRejeicaoComplementoRetorno(std::string_view linha, TOrviTitulo& t);  // 38
    virtual void DefineCanalLiquidacaoRetorno240(std::string_view linha, TOrviTitulo& t);   // 39
    virtual std::string DefineTipoInscricao();                                     // 40
    virtual std::string DefineResponEmissao();                                     // 41
    virtual std::string DefineCodigoConvenio(int width);                           // 42
    virtual std::string DefineAgenciaDigito();                                     // 43
    virtual std::string DefineContaDigito();                                       // 44
    virtual std::string DefineDigitoAgenciaConta();                                // 45
    virtual std::string DefineComplementoHeader240();                              // 46
    virtual std::string DefineCodigoCedenteHeader240();                            // 47
    virtual std::string DefineTipoDocumento();                                     // 48
    virtual std::string DefineAceiteImpressao(const TOrviTitulo& t);               // 49
    virtual void EhObrigatorioAgencia();                                           // 50
    virtual void EhObrigatorioAgenciaDV();                                         // 51
    virtual void EhObrigatorioConta();                                             // 52
    virtual void EhObrigatorioContaDV();                                           // 53
    virtual void EhObrigatorioNomeBeneficiario();                                  // 54
    virtual void EhObrigatorioIndicadorSituacao();                                 // 55
    virtual std::string CalcularDigitoVerificador(const TOrviTitulo& t);           // 56
    virtual int CalcularTamMaximoNossoNumero(const std::string& carteira, const std::string& nossoNumero,
                                             const std::string& convenio);         // 57
    virtual std::string TipoDescontoToString(TOrviTipoDesconto tipo);              // 58
    virtual std::string TipoOcorrenciaToDescricao(TOrviTipoOcorrencia tipo);       // 59
    virtual TOrviTipoOcorrencia CodOcorrenciaToTipo(int codigo);                   // 60
    virtual std::string TipoOcorrenciaToCod(TOrviTipoOcorrencia tipo);             // 61
    virtual std::string CodMotivoRejeicaoToDescricao(TOrviTipoOcorrencia tipo, int codigo);  // 62
    virtual std::string CodMotivoRejeicaoToDescricao(TOrviTipoOcorrencia tipo, const std::string& codigo);  // 63
    virtual std::string CompOcorrenciaOutrosDadosToDescricao(TOrviComplementoOcorrenciaOutrosDados c);  // 64
    virtual std::string CompOcorrenciaOutrosDadosToCodigo(TOrviComplementoOcorrenciaOutrosDados c);     // 65
    virtual TOrviTipoOcorrencia CodOcorrenciaToTipoRemessa(int codigo);            // 66
    virtual std::string TipoOcorrenciaToCodRemessa(TOrviTipoOcorrencia tipo);      // 67
    virtual std::string MontarCodigoBarras(const TOrviTitulo& t);                  // 68
    virtual std::string MontarCampoNossoNumero(const TOrviTitulo& t);              // 69
    virtual std::string MontarLinhaDigitavel(const std::string& codigoBarras, const TOrviTitulo& t);  // 70
    virtual std::string MontarCampoCodigoCedente(const TOrviTitulo& t);            // 71
    virtual std::string MontarCampoCarteira(const TOrviTitulo& t);                 // 72
    virtual void GerarRegistroHeader400(int numeroRemessa, TStringList& remessa);  // 73
    virtual std::string GerarRegistroHeader240(int numeroRemessa);                 // 74
    virtual void GerarRegistroTransacao400(TOrviTitulo& t, TStringList& remessa);  // 75
    virtual std::string GerarRegistroTransacao240(TOrviTitulo& t);                 // 76
    virtual void GerarRegistroTrailler400(TStringList& remessa);                   // 77
    virtual std::string GerarRegistroTrailler240(TStringList& remessa);            // 78
    virtual void LerRetorno400(const TLinhasRetorno& retorno);                        // 79
    virtual void LerRetorno240(const TLinhasRetorno& retorno);                        // 80
    // A CNAB 240 return whose batch trailer ends the file (no file trailer).
    virtual bool Retorno240SemTrailerDoArquivo() const { return false; }
    // The record types of the bank's CNAB 400 return (its row's).
    std::string_view TiposRetorno400() const { return fpTiposRetorno400; }
    // What the CNAB 400 return of header `header` has: the row's record types
    // (a layout of variants, the variant's) and the form of its records other
    // than the detail.
    virtual detail::Retorno400DoBanco Retorno400DoArquivo(std::string_view header) const;
    virtual void LerRetorno400Transacao4(TOrviTitulo* t, std::string_view linha);  // 81
    virtual double CalcularPadraoJuros(const TOrviTitulo& t);                      // 82
    virtual double CalcularPadraoMulta(const TOrviTitulo& t);                      // 83
    virtual std::string CalcularNomeArquivoRemessa();                              // 84
    virtual bool ValidarDadosRetorno(const std::string& agencia, const std::string& conta,
                                     bool validaCodCedente, const std::string& cnpjcpf);  // 85
    // The text of a return occurrence code in the bank's table for the layout in
    // force; empty when the table has none (TOrviOcorrencia says it is unknown).
    virtual std::string CodOcorrenciaToDescricao(int codigo);

protected:
    TOrviBoleto& Boleto() const;
    // The generic readers take a bank's positions only for a layout that has them:
    // a bank known by its identity only would be read from the wrong columns.
    void SemLayoutRetorno(const char* layout) const;
    TOrviCedente& Cedente() const;

    int fpDigito = 0;
    std::string fpNome = "Não definido";
    int fpNumero = 0;
    TOrviCalcDigito fpModulo;
    int fpTamanhoAgencia = 4;
    int fpTamanhoCarteira = 0;
    int fpTamanhoConta = 10;
    TOrviBanco* fpAOwner;
    int fpTamanhoMaximoNossoNum = 10;
    int fpTamanhoNumeroDocumento = 15;
    TStringList fpOrientacoesBanco;
    std::string fpCodigosMoraAceitos = "12";
    std::string fpCodigosGeracaoAceitos = "0123456789";
    int fpNumeroCorrespondente = 0;
    int fpLayoutVersaoArquivo = 0;
    int fpLayoutVersaoLote = 0;
    // The layout has its own return reading (the generic readers refuse others).
    bool fpLeRetorno = false;
    std::string_view fpTiposRetorno400 = detail::kTiposRetorno400;
    int fpCasasDecimaisMoraJuros = 2;
    int fpModuloMultiplicadorInicial = 0;
    int fpModuloMultiplicadorFinal = 0;
    int fpModuloMultiplicadorAtual = 0;
    std::string fpCodParametroMovimento;
    std::string fpDensidadeGravacao;
    int FDigitosSequencialArquivoRemessa = 2;

private:
    friend class TOrviBanco;  // the selector writes some fields directly
    friend std::unique_ptr<TOrviBancoClass> CriarBancoClass(TOrviTipoCobranca tipo, TOrviBanco& owner);
    // The factory gives every layout the identity of its kind's row.
    void AplicarIdentidade(const TOrviIdentidadeBanco& linha);
    const char* fpNomeClasse = "TOrviBancoClass";
    void LerDetalhe240(std::string_view linha, TOrviTitulo& t, bool segmentoT);
    void LerDetalhe400(std::string_view linha, TOrviTitulo& t);
    void LerMotivos400(std::string_view linha, TOrviTitulo& t);
    void CedenteDoRetorno240(const std::string& header);
    void CedenteDoRetorno400(const TLinhasRetorno& retorno, const std::string& cnpj);
};

// Names a layout built outside the factory (the factory's layouts take the
// name of their identity row).
#define MV_BOLETO_LAYOUT(Name) \
    const char* ClassName() const override { return #Name; }

}  // namespace boleto
