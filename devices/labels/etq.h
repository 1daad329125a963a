#pragma once
// TOrviETQ: the label-printer component. Each drawing call becomes at once
// the command text of the chosen language (the driver) and goes into a
// command list; Imprimir closes the label and sends the whole list to the
// port in one write. Image upload and deletion go to the port at once.
//
// Texts come in as UTF-8. Printed texts are re-encoded to the label's code
// page (PaginaDeCodigo) or, without one, reduced to plain ASCII; bar codes,
// QR codes and image names go in the station's 8-bit code page (Windows-1252).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <platform/device/device.h>

#include "etqclass.h"

namespace devices::labels {

enum class TOrviETQModelo { etqNenhum, etqPpla, etqPplb, etqZPLII, etqEpl2, etqEscLabel, etqTSPL };
std::string NomeModelo(TOrviETQModelo modelo);

// A string list whose Add and Insert ignore empty strings.
class TOrviETQCmdList {
public:
    int Add(const std::string& s);
    void Insert(std::size_t index, const std::string& s);
    void Clear() { items_.clear(); }
    std::size_t Count() const { return items_.size(); }
    const std::string& operator[](std::size_t i) const { return items_[i]; }
    // Every entry followed by CR LF.
    std::string Text() const;

private:
    std::vector<std::string> items_;
};

using TOrviGravarLog = std::function<void(const std::string& logLine, bool& tratado)>;

class TOrviETQ {
public:
    TOrviETQ();
    ~TOrviETQ();
    TOrviETQ(const TOrviETQ&) = delete;
    TOrviETQ& operator=(const TOrviETQ&) = delete;

    TOrviETQModelo Modelo() const { return modelo_; }
    // Throws "Não é possível mudar o Modelo com OrviETQ Ativo" while active.
    void SetModelo(TOrviETQModelo modelo);
    const std::string& Porta() const { return device_.Porta(); }
    void SetPorta(const std::string& porta) { device_.SetPorta(porta); }
    platform::device::TOrviDevice& Device() { return device_; }
    TOrviETQClass& ETQ() { return *etq_; }
    const TOrviETQCmdList& ListaCmd() const { return lista_; }
    const std::string& ModeloStr() const { return etq_->ModeloStr(); }
    bool EtqFinalizada() const { return etqFinalizada_; }
    bool EtqInicializada() const { return etqInicializada_; }

    int MargemEsquerda = 0;
    std::string ArqLOG;
    TOrviGravarLog OnGravarLog;

    bool Ativo() const { return ativo_; }
    void SetAtivo(bool value) { value ? Ativar() : Desativar(); }
    void Ativar();
    void Desativar();

    void IniciarEtiqueta();
    void FinalizarEtiqueta(int copias = 1, int avancoEtq = 0);
    void Imprimir(int copias = 1, int avancoEtq = 0);
    std::string GerarStreamBase64(int copias = 1, int avancoEtq = 0);

    void ImprimirTexto(TOrviETQOrientacao orientacao, int fonte, int multiplicadorH, int multiplicadorV, int vertical,
                       int horizontal, const std::string& texto, int subFonte = 0, bool imprimirReverso = false);
    void ImprimirTexto(TOrviETQOrientacao orientacao, const std::string& fonte, int multiplicadorH,
                       int multiplicadorV, int vertical, int horizontal, const std::string& texto, int subFonte = 0,
                       bool imprimirReverso = false);
    void ImprimirBarras(TOrviETQOrientacao orientacao, TOrviTipoCodBarra tipoBarras, int larguraBarraLarga,
                        int larguraBarraFina, int vertical, int horizontal, const std::string& texto,
                        int alturaCodBarras, TOrviETQBarraExibeCodigo exibeCodigo = TOrviETQBarraExibeCodigo::becPadrao);
    void ImprimirBarras(TOrviETQOrientacao orientacao, const std::string& tipoBarras, int larguraBarraLarga,
                        int larguraBarraFina, int vertical, int horizontal, const std::string& texto,
                        int alturaCodBarras, TOrviETQBarraExibeCodigo exibeCodigo = TOrviETQBarraExibeCodigo::becPadrao);
    void ImprimirBarras(TOrviETQOrientacao orientacao, const std::string& tipoBarras,
                        const std::string& larguraBarraLarga, const std::string& larguraBarraFina, int vertical,
                        int horizontal, const std::string& texto, int alturaCodBarras,
                        TOrviETQBarraExibeCodigo exibeCodigo = TOrviETQBarraExibeCodigo::becPadrao);
    void ImprimirQRCode(int vertical, int horizontal, const std::string& texto, int larguraModulo = 4,
                        int errorLevel = 0, int tipo = 2);
    void ImprimirLinha(int vertical, int horizontal, int largura, int altura);
    void ImprimirCaixa(int vertical, int horizontal, int largura, int altura, int espessuraVertical,
                       int espessuraHorizontal, int canto = 0);
    void ImprimirImagem(int multiplicadorImagem, int vertical, int horizontal, const std::string& nomeImagem);
    // Sent at once; nomeImagem comes back as the driver stored it.
    void CarregarImagem(const std::string& stream, std::string& nomeImagem, bool flipped, const std::string& tipo);
    // Throws "Arquivo <file> não encontrado" for a missing file.
    void CarregarImagem(const std::string& arquivoImagem, std::string& nomeImagem, bool flipped);
    void ApagarImagem(const std::string& nomeImagem = "*");
    void DefinirCor(std::uint32_t frenteCor, std::uint8_t frenteOpacidade, std::uint32_t fundoCor,
                    std::uint8_t fundoOpacidade);
    void DefinirCor(std::uint8_t frenteR, std::uint8_t frenteG, std::uint8_t frenteB, std::uint8_t frenteOpacidade,
                    std::uint8_t fundoR, std::uint8_t fundoG, std::uint8_t fundoB, std::uint8_t fundoOpacidade);
    void DefinirCorPadrao();
    void DefinirDimensoes(int largura, int altura, int espacoEntreEtiquetas, int espacoEsquerda);
    void ComandoGravaRFIDHexaDecimal(const std::string& aValue);
    void ComandoGravaRFIDASCII(const std::string& aValue);
    void GravarLog(const std::string& aString, bool traduz = false);

private:
    void AtivarSeNecessario();
    std::string Finalizar(int copias, int avancoEtq);
    void Resetar();
    std::string TextoParaPagina(const std::string& utf8) const;

    TOrviETQModelo modelo_ = TOrviETQModelo::etqNenhum;
    TOrviETQCmdList lista_;
    platform::device::TOrviDevice device_;
    std::unique_ptr<TOrviETQClass> etq_;
    bool etqFinalizada_ = false;
    bool etqInicializada_ = false;
    int copias_ = 1;
    int avancoEtq_ = 0;
    bool ativo_ = false;
};

// Creates the driver of a language.
std::unique_ptr<TOrviETQClass> CriarDriver(TOrviETQModelo modelo, TOrviETQ* owner);

namespace detail {
// The code page number of a setting (0 for pceNone).
int NumeroPagina(TOrviETQPaginaCodigo pagina);
// UTF-8 to the bytes of a code page (437, 850, 852, 860, 1250, 1252); '?' for what it lacks.
std::string ParaPagina(const std::string& utf8, int pagina);
// Letters with diacritics become plain letters; other characters outside
// 32..126 (but BS, LF, CR) become blanks.
std::string SemAcentos(const std::string& utf8);
}  // namespace detail

}  // namespace devices::labels
