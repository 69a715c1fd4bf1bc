#include "viewer/html_page.h"

#include <gtest/gtest.h>

namespace tally {
namespace {

TEST(HtmlPage, ATwoLineBulletinAsAWholePage) {
    std::string bulletin = "@CLS@@04@\xc9\xcd\xbb\r\n@04@\xba@0F@A<&>@1E@\x01@04@\xba\r\n";
    std::string expected = R"(<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>A&lt;&amp;&gt;</title>
<style>
body{margin:0;background:#000000}
pre{display:inline-block;margin:0;padding:8px;width:80ch;font-family:"DejaVu Sans Mono","Liberation Mono","Noto Sans Mono",Consolas,monospace;font-size:16px;line-height:normal;color:#AAAAAA;background:#000000}
.f0{color:#000000}
.f1{color:#0000AA}
.f2{color:#00AA00}
.f3{color:#00AAAA}
.f4{color:#AA0000}
.f5{color:#AA00AA}
.f6{color:#AA5500}
.f7{color:#AAAAAA}
.f8{color:#555555}
.f9{color:#5555FF}
.f10{color:#55FF55}
.f11{color:#55FFFF}
.f12{color:#FF5555}
.f13{color:#FF55FF}
.f14{color:#FFFF55}
.f15{color:#FFFFFF}
.b0{background:#000000}
.b1{background:#0000AA}
.b2{background:#00AA00}
.b3{background:#00AAAA}
.b4{background:#AA0000}
.b5{background:#AA00AA}
.b6{background:#AA5500}
.b7{background:#AAAAAA}
.k{animation:k 1s step-end infinite}
@keyframes k{50%{color:transparent}}
</style>
</head>
<body>
<pre><span class="f4">╔═╗</span>
<span class="f4">║</span><span class="f15">A&lt;&amp;&gt;</span><span class="f14 b1">☺</span><span class="f4">║</span>
</pre>
</body>
</html>
)";
    EXPECT_EQ(htmlPage(bulletin), expected);
}

}  // namespace
}  // namespace tally
