<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW">
<context>
    <name>AdminCommands</name>
    <message>
        <source>获取错误</source>
        <translation>讀取錯誤</translation>
    </message>
    <message>
        <source>格式化完成。</source>
        <translation>格式化完成。</translation>
    </message>
    <message>
        <source>卡头正在格式化：等它回答后再结束，以便记录结果。</source>
        <translation>卡頭正在格式化：等它回答後再結束，以便記錄結果。</translation>
    </message>
    <message>
        <source>未知设备。无法更新。</source>
        <translation>未知裝置。無法更新。</translation>
    </message>
    <message>
        <source>更新已停止。设备可能需要重新更新。</source>
        <translation>更新已停止。裝置可能需要重新更新。</translation>
    </message>
    <message>
        <source>未发送（加 --force 仍会发送）</source>
        <translation>未傳送（加 --force 仍會傳送）</translation>
    </message>
    <message>
        <source>已中断：%1</source>
        <translation>已中斷：%1</translation>
    </message>
    <message>
        <source>卡上的所有文件都会丢失；确定要格式化请加上 --yes</source>
        <translation>卡上的所有檔案都會遺失；確定要格式化請加上 --yes</translation>
    </message>
    <message>
        <source>需要 --type N</source>
        <translation>需要 --type N</translation>
    </message>
</context>
<context>
    <name>AnsweringDevice</name>
    <message>
        <source>位于 %1 的设备报告的地址是 %2，无法确认它是哪一台设备。</source>
        <translation>位於 %1 的裝置報告的位址是 %2，無法確認它是哪一臺裝置。</translation>
    </message>
    <message>
        <source>位于 %1 的设备是 %2，不是 %3。</source>
        <translation>位於 %1 的裝置是 %2，不是 %3。</translation>
    </message>
    <message>
        <source>位于 %1 的设备 %2 的类型是 %3，不是目录中记录的 %4。</source>
        <translation>位於 %1 的裝置 %2 的類型是 %3，不是目錄中記錄的 %4。</translation>
    </message>
</context>
<context>
    <name>CAddDeviceCheck</name>
    <message>
        <source>设备存在</source>
        <translation>裝置已存在</translation>
    </message>
    <message>
        <source>设备已经存在。

如果要重新添加，请先删除原来的。</source>
        <translation>裝置已經存在。

如要重新新增，請先刪除原有的裝置。</translation>
    </message>
    <message>
        <source>错误</source>
        <translation>錯誤</translation>
    </message>
    <message>
        <source>设备添加错误，具体原因：
</source>
        <translation>新增裝置時發生錯誤，原因：
</translation>
    </message>
    <message>
        <source>添加失败</source>
        <translation>新增失敗</translation>
    </message>
    <message>
        <source>添加失败，这个设备被配置为了”固定IP“。</source>
        <translation>新增失敗，這個裝置已設定為「固定IP」。</translation>
    </message>
    <message>
        <source>添加失败，这个设备被配置为了”U码“方式，由路由器自动分配IP地址。</source>
        <translation>新增失敗，這個裝置已設定為「U碼」方式，由路由器自動分配IP位址。</translation>
    </message>
    <message>
        <source>设备对应的U码已经被添加。

如果要重新添加，请先删除原来的。</source>
        <translation>這個裝置的U碼已經新增過了。

如要重新新增，請先刪除原有的裝置。</translation>
    </message>
    <message>
        <source>设备类型：[%1].
此版本客户端无法识别。
建议询问经销商获取新版本的客户端。</source>
        <translation>裝置類型：[%1]。
此版本的用戶端無法識別。
建議向經銷商取得新版本的用戶端。</translation>
    </message>
    <message>
        <source>添加的设备为：</source>
        <translation>新增的裝置為：</translation>
    </message>
    <message>
        <source>
设备添加成功！</source>
        <translation>
裝置新增成功！</translation>
    </message>
    <message>
        <source>失败</source>
        <translation>失敗</translation>
    </message>
    <message>
        <source>设备添加失败。</source>
        <translation>裝置新增失敗。</translation>
    </message>
    <message>
        <source>工厂数据库不可用时，设备列表只读，无法添加设备。</source>
        <translation>工廠資料庫無法使用時，裝置清單為唯讀，無法新增裝置。</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>完成</translation>
    </message>
    <message>
        <source>正在寻找设备</source>
        <translation>正在尋找裝置</translation>
    </message>
    <message>
        <source>没有找设备，请确认已连接到了路由器。</source>
        <translation>找不到裝置，請確認裝置已連線到路由器。</translation>
    </message>
    <message>
        <source>这个设备使用固定IP %1，请在“固定IP”页添加</source>
        <translation>這個裝置使用固定IP %1，請在「固定IP」頁新增</translation>
    </message>
</context>
<context>
    <name>CAddUdiskFast</name>
    <message>
        <source>添加一个Velkor Nav设备</source>
        <translation>新增Velkor Nav裝置</translation>
    </message>
    <message>
        <source>设备U码方式添加</source>
        <translation>以U碼新增裝置</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;找到设备上标识的&lt;span style=" font-weight:600; color:#ff0000;"&gt;三位U码&lt;/span&gt;，输入进去。&lt;/p&gt;&lt;p&gt;&lt;span style=" font-weight:600; color:#ff0000;"&gt;强烈建议&lt;/span&gt;用此种方法！可满足99%用户需求！&lt;/p&gt;&lt;p&gt;并非所有设备都支持U码的方式。&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;找到裝置上標示的&lt;span style=" font-weight:600; color:#ff0000;"&gt;三位U碼&lt;/span&gt;，輸入進去。&lt;/p&gt;&lt;p&gt;&lt;span style=" font-weight:600; color:#ff0000;"&gt;強烈建議&lt;/span&gt;使用這種方法！可滿足99%使用者的需求！&lt;/p&gt;&lt;p&gt;並非所有裝置都支援U碼方式。&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>正在查找指定的设备.......</source>
        <translation>正在搜尋指定的裝置.......</translation>
    </message>
    <message>
        <source>添加</source>
        <translation>新增</translation>
    </message>
    <message>
        <source>根据固定IP地址添加</source>
        <translation>以固定IP位址新增</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;1.这个是&lt;span style=" font-weight:600; color:#ff0000;"&gt;高级操作&lt;/span&gt;。建议使用“U码”方式添加。&lt;/p&gt;&lt;p&gt;2.务必避开路由器的DHCP地址池，使用地址池之外的IP地址。具体请查看路由器的说明。如果有必要请设置路由器。&lt;/p&gt;&lt;p&gt;3.如果IP地址与路由器DHCP冲突可能导致无法正常通信。&lt;/p&gt;&lt;p&gt;&lt;span style=" color:#ff0000;"&gt;4.并非所有型号的Velkor Nav设备支持指定IP地址。如不支持请用U码。&lt;/span&gt;&lt;/p&gt;&lt;p&gt;&lt;span style=" color:#ff0000;"&gt;5.如果添加失败，请PING一下IP地址，看是否能到达。&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;1.這是&lt;span style=" font-weight:600; color:#ff0000;"&gt;進階操作&lt;/span&gt;。建議使用「U碼」方式新增。&lt;/p&gt;&lt;p&gt;2.務必避開路由器的DHCP位址集區，使用集區以外的IP位址。詳情請參閱路由器的說明書。必要時請變更路由器的設定。&lt;/p&gt;&lt;p&gt;3.IP位址如果與路由器的DHCP衝突，可能導致無法正常通訊。&lt;/p&gt;&lt;p&gt;&lt;span style=" color:#ff0000;"&gt;4.並非所有型號的Velkor Nav裝置都支援指定IP位址。如不支援，請使用U碼。&lt;/span&gt;&lt;/p&gt;&lt;p&gt;&lt;span style=" color:#ff0000;"&gt;5.如果新增失敗，請PING一下這個IP位址，看看是否連得到。&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>被添加的设备要保证加入了路由器。</source>
        <translation>要新增的裝置必須已連線到路由器。</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>完成</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>错误</source>
        <translation>錯誤</translation>
    </message>
</context>
<context>
    <name>CBorcastFindIp</name>
    <message>
        <source>没有在本电脑发现网卡设备。</source>
        <translation>在這台電腦上找不到網路卡。</translation>
    </message>
    <message>
        <source>建立通信失败（1）。</source>
        <translation>建立通訊失敗（1）。</translation>
    </message>
    <message>
        <source>建立通信失败（2）。</source>
        <translation>建立通訊失敗（2）。</translation>
    </message>
    <message>
        <source>可以找到设备，但没有响应主机的询问。</source>
        <translation>找得到裝置，但裝置沒有回應電腦的詢問。</translation>
    </message>
    <message>
        <source>设备返回了不可识别的认证。</source>
        <translation>裝置傳回了無法識別的認證。</translation>
    </message>
    <message>
        <source>设备报告的地址“%1”不是可用的 IPv4 单播地址。</source>
        <translation>裝置回報的位址「%1」不是可用的 IPv4 單播位址。</translation>
    </message>
    <message>
        <source>有多台设备回答U码 %1：%2。无法确定是哪一台，没有继续。</source>
        <translation>有多臺裝置回答U碼 %1：%2。無法確定是哪一臺，沒有繼續。</translation>
    </message>
    <message>
        <source>、</source>
        <translation>、</translation>
    </message>
</context>
<context>
    <name>CDlgAbout</name>
    <message>
        <source>软件信息</source>
        <translation>軟體資訊</translation>
    </message>
    <message>
        <source>Velkor Nav：无线U盘管理客户端。添加设备，浏览、上传和下载文件，查看设备属性，更新设备固件，同步文件夹。</source>
        <translation>Velkor Nav：無線隨身碟管理用戶端。新增裝置，瀏覽、上傳和下載檔案，檢視裝置屬性，更新裝置韌體，同步資料夾。</translation>
    </message>
    <message>
        <source>鸣谢</source>
        <translation>致謝</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=" font-weight:600; color:#ff0000;"&gt;感谢广大用户！&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=" font-weight:600; color:#ff0000;"&gt;感謝廣大使用者！&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>连接一切，一切互联。</source>
        <translation>連結一切，一切互連。</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>关于..</source>
        <translation>關於..</translation>
    </message>
</context>
<context>
    <name>CDlgAddToRouter</name>
    <message>
        <source>设备连接路由器</source>
        <translation>裝置連線至路由器</translation>
    </message>
    <message>
        <source>无线U盘</source>
        <translation>無線隨身碟</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;请按照以下步骤将终端设备连接到WiFi路由器。&lt;/p&gt;&lt;p&gt;1.将U盘插入电脑，待电脑识别，并打开这个U盘；&lt;/p&gt;&lt;p&gt;2.在U盘的目录下，新建一个文本文件：wifi.txt；&lt;/p&gt;&lt;p&gt;3.打开这个文件，在这个文件中填写wifi账号密码，&lt;/p&gt;&lt;p&gt;如：要加入的路由器为：&lt;/p&gt;&lt;p&gt;&lt;span style=" color:#ff0000;"&gt;我的路由器&lt;/span&gt;（账号：）&lt;/p&gt;&lt;p&gt;&lt;span style=" color:#ff0000;"&gt;12345678&lt;/span&gt;（密码：）&lt;/p&gt;&lt;p&gt;那么则在文本文件中写入：&lt;/p&gt;&lt;p&gt;&lt;span style=" font-weight:600; color:#ff0000;"&gt;我的路由器&lt;/span&gt;&lt;/p&gt;&lt;p&gt;&lt;span style=" font-weight:600; color:#ff0000;"&gt;12345678&lt;/span&gt;&lt;/p&gt;&lt;p&gt;保存退出即可。&lt;/p&gt;&lt;p&gt;4.将U盘重新插拔；&lt;/p&gt;&lt;p&gt;5.如果U盘成功连接到了路由器，其指示灯会指示信号。否则指示灯会以“流水灯”方式以表示正在搜索。&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;請依照以下步驟，將裝置連線到WiFi路由器。&lt;/p&gt;&lt;p&gt;1.將隨身碟插入電腦，等電腦識別後，開啟這個隨身碟；&lt;/p&gt;&lt;p&gt;2.在隨身碟中新增一個文字檔：wifi.txt；&lt;/p&gt;&lt;p&gt;3.開啟這個檔案，在檔案中填寫WiFi帳號和密碼，&lt;/p&gt;&lt;p&gt;例如要加入的路由器為：&lt;/p&gt;&lt;p&gt;&lt;span style=" color:#ff0000;"&gt;我的路由器&lt;/span&gt;（帳號：）&lt;/p&gt;&lt;p&gt;&lt;span style=" color:#ff0000;"&gt;12345678&lt;/span&gt;（密碼：）&lt;/p&gt;&lt;p&gt;就在文字檔中寫入：&lt;/p&gt;&lt;p&gt;&lt;span style=" font-weight:600; color:#ff0000;"&gt;我的路由器&lt;/span&gt;&lt;/p&gt;&lt;p&gt;&lt;span style=" font-weight:600; color:#ff0000;"&gt;12345678&lt;/span&gt;&lt;/p&gt;&lt;p&gt;儲存後關閉即可。&lt;/p&gt;&lt;p&gt;4.將隨身碟拔下後重新插入；&lt;/p&gt;&lt;p&gt;5.隨身碟成功連線到路由器後，指示燈會顯示訊號；否則指示燈會以「跑馬燈」方式表示正在搜尋。&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>复制一个实例文件到剪切板</source>
        <translation>複製一個範例檔案到剪貼簿</translation>
    </message>
    <message>
        <source>RS232文件服务器</source>
        <translation>RS232檔案伺服器</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;请按照以下步骤将RS232文件服务器连接路由器。&lt;/p&gt;&lt;p&gt;1.开机RS232文件服务器设备；&lt;/p&gt;&lt;p&gt;2.打开“参数设置”-&amp;gt;WiFi网络；&lt;/p&gt;&lt;p&gt;3.按照提示输入WiFi账号密码；&lt;/p&gt;&lt;p&gt;4.保存退出，返回到主界面，观察网络连接处是否提示连接成功。&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;請依照以下步驟，將RS232檔案伺服器連線到路由器。&lt;/p&gt;&lt;p&gt;1.開啟RS232檔案伺服器的電源；&lt;/p&gt;&lt;p&gt;2.開啟「參數設定」-&amp;gt;WiFi網路；&lt;/p&gt;&lt;p&gt;3.依照提示輸入WiFi帳號和密碼；&lt;/p&gt;&lt;p&gt;4.儲存並退出，回到主畫面，查看網路連線處是否顯示連線成功。&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>完成</translation>
    </message>
    <message>
        <source>一个名为：wifi.txt的文件已经放到剪切板了。
请打开无线U盘，并右键将其粘贴。
粘贴后，请根据实际情况修改wifi账号密码。</source>
        <translation>名為wifi.txt的檔案已經複製到剪貼簿了。
請開啟無線隨身碟，按右鍵將它貼上。
貼上後，請依實際情況修改WiFi帳號和密碼。</translation>
    </message>
    <message>
        <source>错误</source>
        <translation>錯誤</translation>
    </message>
    <message>
        <source>找不到示例文件：%1</source>
        <translation>找不到範例檔案：%1</translation>
    </message>
</context>
<context>
    <name>CDlgCompare</name>
    <message>
        <source>与本地文件比较</source>
        <translation>與本機檔案比較</translation>
    </message>
    <message>
        <source>设备：%1
本地：%2</source>
        <translation>裝置：%1
本機：%2</translation>
    </message>
    <message>
        <source>%1：第一个不同的字节在偏移 %2 处</source>
        <translation>%1：第一個不同的位元組在位移 %2 處</translation>
    </message>
    <message>
        <source>正在比较…</source>
        <translation>正在比較…</translation>
    </message>
</context>
<context>
    <name>CDlgConnectDev</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>重试</source>
        <translation>重試</translation>
    </message>
    <message>
        <source>正在查找...</source>
        <translation>正在搜尋...</translation>
    </message>
    <message>
        <source>没找到设备.请检查设备信号。</source>
        <translation>找不到裝置。請檢查裝置訊號。</translation>
    </message>
    <message>
        <source>错误，原因为：</source>
        <translation>錯誤，原因為：</translation>
    </message>
    <message>
        <source>IP地址发生了变化，与组网时不同。</source>
        <translation>IP位址已變更，與連網設定時不同。</translation>
    </message>
    <message>
        <source>查找 %1</source>
        <translation>尋找 %1</translation>
    </message>
    <message>
        <source>将 %1 加入设备列表</source>
        <translation>將 %1 加入裝置清單</translation>
    </message>
    <message>
        <source>只读查看 %1 的文件</source>
        <translation>唯讀檢視 %1 的檔案</translation>
    </message>
    <message>
        <source>正在查找 %1...</source>
        <translation>正在尋找 %1...</translation>
    </message>
    <message>
        <source>没有找到 %1。</source>
        <translation>沒有找到 %1。</translation>
    </message>
    <message>
        <source>%1 现在的地址是 %2。</source>
        <translation>%1 現在的位址是 %2。</translation>
    </message>
    <message>
        <source>将设备列表中的地址改为 %1</source>
        <translation>將裝置清單中的位址改為 %1</translation>
    </message>
</context>
<context>
    <name>CDlgDevProperty</name>
    <message>
        <source>设备属性</source>
        <translation>裝置屬性</translation>
    </message>
    <message>
        <source>设备</source>
        <translation>裝置</translation>
    </message>
    <message>
        <source>类型：</source>
        <translation>類型：</translation>
    </message>
    <message>
        <source>版本：</source>
        <translation>版本：</translation>
    </message>
    <message>
        <source>U码：</source>
        <translation>U碼：</translation>
    </message>
    <message>
        <source>备注：</source>
        <translation>備註：</translation>
    </message>
    <message>
        <source>连接</source>
        <translation>連線</translation>
    </message>
    <message>
        <source>WiFi：</source>
        <translation>WiFi：</translation>
    </message>
    <message>
        <source>IP地址：</source>
        <translation>IP位址：</translation>
    </message>
    <message>
        <source>信号质量：</source>
        <translation>訊號品質：</translation>
    </message>
    <message>
        <source>存储</source>
        <translation>儲存空間</translation>
    </message>
    <message>
        <source>存储大小：</source>
        <translation>儲存空間大小：</translation>
    </message>
    <message>
        <source>存储已用：</source>
        <translation>已使用空間：</translation>
    </message>
    <message>
        <source>存储剩余：</source>
        <translation>剩餘空間：</translation>
    </message>
    <message>
        <source>可用：</source>
        <translation>可用：</translation>
    </message>
    <message>
        <source>设备配置</source>
        <translation>裝置設定</translation>
    </message>
    <message>
        <source>重启设备</source>
        <translation>重新啟動裝置</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>硬件:%1  软件:%2</source>
        <translation>硬體:%1  軟體:%2</translation>
    </message>
    <message>
        <source>正在获取...</source>
        <translation>正在讀取...</translation>
    </message>
    <message>
        <source>获取错误：无法读取</source>
        <translation>取得錯誤：無法讀取</translation>
    </message>
</context>
<context>
    <name>CDlgFastUpdate</name>
    <message>
        <source>更新 Velkor Nav 设备（OTA）</source>
        <translation>更新 Velkor Nav 裝置（OTA）</translation>
    </message>
    <message>
        <source>设备类型：</source>
        <translation>裝置類型：</translation>
    </message>
    <message>
        <source>当前版本：</source>
        <translation>目前版本：</translation>
    </message>
    <message>
        <source>更新版本：</source>
        <translation>更新版本：</translation>
    </message>
    <message>
        <source>等待操作...</source>
        <translation>等待操作...</translation>
    </message>
    <message>
        <source>开始更新</source>
        <translation>開始更新</translation>
    </message>
    <message>
        <source>此更新是OTA方式，须在设备能通过网络通信时进行。设备没有联网或由于故障无法联网时，这里无法更新，需要在设备上手动更新。更新完毕后需要重启设备：将设备断电再上电。</source>
        <translation>此更新採用OTA方式，須在裝置能透過網路通訊時進行。裝置沒有連網或因故障無法連網時，這裡無法更新，需要在裝置上手動更新。更新完畢後需要重新啟動裝置：將裝置斷電後再開機。</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>完成</translation>
    </message>
    <message>
        <source>无法获取信息</source>
        <translation>無法取得資訊</translation>
    </message>
    <message>
        <source>未知设备。无法更新。</source>
        <translation>未知裝置。無法更新。</translation>
    </message>
    <message>
        <source>未知文件</source>
        <translation>未知檔案</translation>
    </message>
    <message>
        <source>没有找到升级文件。</source>
        <translation>沒有找到升級檔案。</translation>
    </message>
    <message>
        <source>正准备升级。</source>
        <translation>正在準備升級。</translation>
    </message>
    <message>
        <source>正在获取...</source>
        <translation>正在讀取...</translation>
    </message>
    <message>
        <source>正在获取设备信息...</source>
        <translation>正在讀取裝置資訊...</translation>
    </message>
    <message>
        <source>发送“%1”可能使设备无法工作。确定要发送吗？</source>
        <translation>傳送「%1」可能使裝置無法運作。確定要傳送嗎？</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>確認</translation>
    </message>
    <message>
        <source>正在更新设备，现在停止会使更新不完整。
确定要停止吗？</source>
        <translation>正在更新裝置，現在停止會使更新不完整。
確定要停止嗎？</translation>
    </message>
    <message>
        <source>更新已停止。设备可能需要重新更新。</source>
        <translation>更新已停止。裝置可能需要重新更新。</translation>
    </message>
    <message>
        <source>更新已停止</source>
        <translation>更新已停止</translation>
    </message>
    <message>
        <source>选择文件…</source>
        <translation>選擇檔案…</translation>
    </message>
    <message>
        <source>升级文件 (%1)</source>
        <translation>升級檔案 (%1)</translation>
    </message>
    <message>
        <source>任意文件 (*.*)</source>
        <translation>所有檔案 (*.*)</translation>
    </message>
    <message>
        <source>选择升级文件</source>
        <translation>選擇升級檔案</translation>
    </message>
    <message>
        <source>所选文件不是有效的升级文件。</source>
        <translation>所選檔案不是有效的升級檔案。</translation>
    </message>
    <message>
        <source>正在检查升级文件...</source>
        <translation>正在檢查升級檔案...</translation>
    </message>
</context>
<context>
    <name>CDlgFav</name>
    <message>
        <source>添加快捷方式</source>
        <translation>新增捷徑</translation>
    </message>
    <message>
        <source>路径：</source>
        <translation>路徑：</translation>
    </message>
    <message>
        <source>名字：</source>
        <translation>名稱：</translation>
    </message>
    <message>
        <source>添加</source>
        <translation>新增</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>CDlgFileInfo</name>
    <message>
        <source>确定</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>%1	 %2 
路径	 %3 
大小	 %4 
</source>
        <translation>%1	 %2 
路徑	 %3 
大小	 %4 
</translation>
    </message>
    <message>
        <source>文件名</source>
        <translation>檔名</translation>
    </message>
    <message>
        <source>目录</source>
        <translation>資料夾</translation>
    </message>
</context>
<context>
    <name>CDlgFindDevice</name>
    <message>
        <source>查找设备</source>
        <translation>尋找裝置</translation>
    </message>
    <message>
        <source>正在查找设备...</source>
        <translation>正在搜尋裝置...</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>错误</source>
        <translation>錯誤</translation>
    </message>
    <message>
        <source>没有找到设备。请检查并重试。</source>
        <translation>沒有找到裝置。請檢查並重試。</translation>
    </message>
    <message>
        <source>IP地址发生了变化，与组网时不同。</source>
        <translation>IP位址已變更，與連網設定時不同。</translation>
    </message>
</context>
<context>
    <name>CDlgLibrary</name>
    <message>
        <source>服务机床请求(&amp;Q)…</source>
        <translation>服務機床請求(&amp;Q)…</translation>
    </message>
    <message>
        <source>自动回复机床上保存的程序请求，并把机床上修改的程序收回程序库</source>
        <translation>自動回覆機床上儲存的程式請求，並把機床上修改的程式收回程式庫</translation>
    </message>
    <message>
        <source>程序库</source>
        <translation>程式庫</translation>
    </message>
    <message>
        <source>程序</source>
        <translation>程式</translation>
    </message>
    <message>
        <source>选择一个版本查看其内容，选择两个版本查看其差异</source>
        <translation>選擇一個版本檢視其內容，選擇兩個版本檢視其差異</translation>
    </message>
    <message>
        <source>版本</source>
        <translation>版本</translation>
    </message>
    <message>
        <source>时间</source>
        <translation>時間</translation>
    </message>
    <message>
        <source>电脑</source>
        <translation>電腦</translation>
    </message>
    <message>
        <source>用户</source>
        <translation>使用者</translation>
    </message>
    <message>
        <source>说明</source>
        <translation>說明</translation>
    </message>
    <message>
        <source>来源</source>
        <translation>來源</translation>
    </message>
    <message>
        <source>SHA-256</source>
        <translation>SHA-256</translation>
    </message>
    <message>
        <source>内容</source>
        <translation>內容</translation>
    </message>
    <message>
        <source>比较</source>
        <translation>比較</translation>
    </message>
    <message>
        <source>选择两个版本查看其差异</source>
        <translation>選擇兩個版本檢視其差異</translation>
    </message>
    <message>
        <source>批准</source>
        <translation>批准</translation>
    </message>
    <message>
        <source>设备：</source>
        <translation>裝置：</translation>
    </message>
    <message>
        <source>设备文件夹：</source>
        <translation>裝置資料夾：</translation>
    </message>
    <message>
        <source>批准(&amp;P)</source>
        <translation>批准(&amp;P)</translation>
    </message>
    <message>
        <source>有效的批准：</source>
        <translation>有效的批准：</translation>
    </message>
    <message>
        <source>设备</source>
        <translation>裝置</translation>
    </message>
    <message>
        <source>设备文件夹</source>
        <translation>裝置資料夾</translation>
    </message>
    <message>
        <source>撤销批准(&amp;W)</source>
        <translation>撤銷批准(&amp;W)</translation>
    </message>
    <message>
        <source>批准记录：</source>
        <translation>批准記錄：</translation>
    </message>
    <message>
        <source>操作</source>
        <translation>操作</translation>
    </message>
    <message>
        <source>添加(&amp;A)…</source>
        <translation>新增(&amp;A)…</translation>
    </message>
    <message>
        <source>刷新(&amp;R)</source>
        <translation>重新整理(&amp;R)</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>關閉</translation>
    </message>
    <message>
        <source>%1 r%2 已批准用于 %3（%4）</source>
        <translation>%1 r%2 已批准用於 %3（%4）</translation>
    </message>
    <message>
        <source>%1 r%2 已是 %3 的批准版本，未作更改</source>
        <translation>%1 r%2 已是 %3 的批准版本，未作變更</translation>
    </message>
    <message>
        <source>%1 与最新版本 %2 相同，未添加</source>
        <translation>%1 與最新版本 %2 相同，未新增</translation>
    </message>
    <message>
        <source>%1 已撤销对 %2 的批准</source>
        <translation>%1 已撤銷對 %2 的批准</translation>
    </message>
    <message>
        <source>%1（只显示前 4 MiB）</source>
        <translation>%1（只顯示前 4 MiB）</translation>
    </message>
    <message>
        <source>%1：二进制文件，不显示内容</source>
        <translation>%1：二進位檔案，不顯示內容</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>已添加 %1</source>
        <translation>已新增 %1</translation>
    </message>
    <message>
        <source>批准 %1 %2 用于设备 %3，放在设备文件夹 %4？</source>
        <translation>批准 %1 %2 用於裝置 %3，放在裝置資料夾 %4？</translation>
    </message>
    <message>
        <source>撤销 %1 对设备 %2 的批准？</source>
        <translation>撤銷 %1 對裝置 %2 的批准？</translation>
    </message>
    <message>
        <source>撤销批准</source>
        <translation>撤銷批准</translation>
    </message>
    <message>
        <source>正在比较…</source>
        <translation>正在比較…</translation>
    </message>
    <message>
        <source>正在添加…</source>
        <translation>正在新增…</translation>
    </message>
    <message>
        <source>正在读取…</source>
        <translation>正在讀取…</translation>
    </message>
    <message>
        <source>添加到程序库</source>
        <translation>新增到程式庫</translation>
    </message>
    <message>
        <source>版本说明（可不填）：</source>
        <translation>版本說明（可不填）：</translation>
    </message>
    <message>
        <source>请在有效的批准中选择要撤销的设备</source>
        <translation>請在有效的批准中選擇要撤銷的裝置</translation>
    </message>
    <message>
        <source>请在设备列表中勾选要批准的设备</source>
        <translation>請在裝置清單中勾選要批准的裝置</translation>
    </message>
    <message>
        <source>请选择一个要批准的版本</source>
        <translation>請選擇一個要批准的版本</translation>
    </message>
    <message>
        <source>选择一个版本查看其内容</source>
        <translation>選擇一個版本檢視其內容</translation>
    </message>
    <message>
        <source>把批准的版本发送到勾选的设备：先看计划，在机床上已修改的文件逐个询问</source>
        <translation>把批准的版本傳送到勾選的裝置：先看計畫，在機床上已修改的檔案逐一詢問</translation>
    </message>
    <message>
        <source>发布(&amp;E)…</source>
        <translation>發佈(&amp;E)…</translation>
    </message>
    <message>
        <source>请先勾选要发布到的设备。</source>
        <translation>請先勾選要發佈到的裝置。</translation>
    </message>
    <message>
        <source>设备组 %1</source>
        <translation>裝置組 %1</translation>
    </message>
    <message>
        <source>设备 × 程序</source>
        <translation>裝置 × 程式</translation>
    </message>
    <message>
        <source>设备组(&amp;G)…</source>
        <translation>裝置組(&amp;G)…</translation>
    </message>
    <message>
        <source>新建设备组，加入或移出设备</source>
        <translation>新建裝置組，加入或移出裝置</translation>
    </message>
    <message>
        <source>待审核</source>
        <translation>待審核</translation>
    </message>
    <message>
        <source>待审核 (%1)</source>
        <translation>待審核 (%1)</translation>
    </message>
</context>
<context>
    <name>CDlgJournal</name>
    <message>
        <source>传输记录</source>
        <translation>傳輸記錄</translation>
    </message>
    <message>
        <source>设备：</source>
        <translation>裝置：</translation>
    </message>
    <message>
        <source>操作：</source>
        <translation>操作：</translation>
    </message>
    <message>
        <source>结果：</source>
        <translation>結果：</translation>
    </message>
    <message>
        <source>从：</source>
        <translation>從：</translation>
    </message>
    <message>
        <source>yyyy-MM-dd</source>
        <translation>yyyy-MM-dd</translation>
    </message>
    <message>
        <source>到：</source>
        <translation>到：</translation>
    </message>
    <message>
        <source>刷新</source>
        <translation>重新整理</translation>
    </message>
    <message>
        <source>导出CSV...</source>
        <translation>匯出CSV...</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>關閉</translation>
    </message>
    <message>
        <source>全部</source>
        <translation>全部</translation>
    </message>
    <message>
        <source>成功</source>
        <translation>成功</translation>
    </message>
    <message>
        <source>失败</source>
        <translation>失敗</translation>
    </message>
    <message>
        <source>无法读取传输记录：%1</source>
        <translation>無法讀取傳輸記錄：%1</translation>
    </message>
    <message>
        <source>显示 %1 条，共 %2 条</source>
        <translation>顯示 %1 筆，共 %2 筆</translation>
    </message>
    <message>
        <source>无法写入文件：%1</source>
        <translation>無法寫入檔案：%1</translation>
    </message>
    <message>
        <source>导出CSV</source>
        <translation>匯出CSV</translation>
    </message>
    <message>
        <source>CSV 文件 (*.csv)</source>
        <translation>CSV 檔案 (*.csv)</translation>
    </message>
    <message>
        <source>正在读取…</source>
        <translation>正在讀取…</translation>
    </message>
</context>
<context>
    <name>CDlgLeftover</name>
    <message>
        <source>未上传的修改</source>
        <translation>未上傳的修改</translation>
    </message>
    <message>
        <source>上次编辑时，下面这个设备文件的修改没有上传到设备：</source>
        <translation>上次編輯時，下面這個裝置檔案的修改沒有上傳到裝置：</translation>
    </message>
    <message>
        <source>设备：</source>
        <translation>裝置：</translation>
    </message>
    <message>
        <source>文件：</source>
        <translation>檔案：</translation>
    </message>
    <message>
        <source>修改时间：</source>
        <translation>修改時間：</translation>
    </message>
    <message>
        <source>本地副本：</source>
        <translation>本機副本：</translation>
    </message>
    <message>
        <source>上传</source>
        <translation>上傳</translation>
    </message>
    <message>
        <source>先检查设备上的文件在此期间是否被改动，再上传这份修改</source>
        <translation>先檢查裝置上的檔案在此期間是否被改動，再上傳這份修改</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>開啟</translation>
    </message>
    <message>
        <source>在编辑器中打开这份修改，保存后上传</source>
        <translation>在編輯器中開啟這份修改，儲存後上傳</translation>
    </message>
    <message>
        <source>丢弃</source>
        <translation>丟棄</translation>
    </message>
    <message>
        <source>删除这份修改；设备上的文件保持不变</source>
        <translation>刪除這份修改；裝置上的檔案保持不變</translation>
    </message>
</context>
<context>
    <name>CDlgNewFolder</name>
    <message>
        <source>新建一个文件夹</source>
        <translation>新增資料夾</translation>
    </message>
    <message>
        <source>文件夹名字：</source>
        <translation>資料夾名稱：</translation>
    </message>
    <message>
        <source>日期命名</source>
        <translation>日期命名</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>CDlgOrigin</name>
    <message>
        <source>来源</source>
        <translation>來源</translation>
    </message>
    <message>
        <source>时间</source>
        <translation>時間</translation>
    </message>
    <message>
        <source>电脑</source>
        <translation>電腦</translation>
    </message>
    <message>
        <source>操作</source>
        <translation>操作</translation>
    </message>
    <message>
        <source>本地文件</source>
        <translation>本機檔案</translation>
    </message>
    <message>
        <source>来源：%1</source>
        <translation>來源：%1</translation>
    </message>
    <message>
        <source>正在读取设备上的文件 %1 …</source>
        <translation>正在讀取裝置上的檔案 %1 …</translation>
    </message>
    <message>
        <source>无法读取设备上的文件 %1：%2</source>
        <translation>無法讀取裝置上的檔案 %1：%2</translation>
    </message>
    <message>
        <source>无法读取传输日志。</source>
        <translation>無法讀取傳輸記錄。</translation>
    </message>
    <message>
        <source>设备上的 %1（SHA-256 %2）与本电脑日志中的任何发送记录都不一致。</source>
        <translation>裝置上的 %1（SHA-256 %2）與本電腦記錄中的任何傳送記錄都不一致。</translation>
    </message>
    <message>
        <source>设备上的 %1（SHA-256 %2）与下列发送记录的内容一致：</source>
        <translation>裝置上的 %1（SHA-256 %2）與下列傳送記錄的內容一致：</translation>
    </message>
    <message>
        <source>程序库：%1</source>
        <translation>程式庫：%1</translation>
    </message>
    <message>
        <source>设备</source>
        <translation>裝置</translation>
    </message>
</context>
<context>
    <name>CDlgPopSendFiles</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>查找文件[%1]：%2个.</source>
        <translation>搜尋檔案[%1]：%2個.</translation>
    </message>
    <message>
        <source>正在下载文件.</source>
        <translation>正在下載檔案.</translation>
    </message>
    <message>
        <source>正在发送文件</source>
        <translation>正在傳送檔案</translation>
    </message>
    <message>
        <source>没有文件需要下载。</source>
        <translation>沒有檔案需要下載。</translation>
    </message>
    <message>
        <source>没有文件需要发送。</source>
        <translation>沒有檔案需要傳送。</translation>
    </message>
    <message>
        <source>文件搜索错误，网络错误</source>
        <translation>檔案搜尋錯誤，網路錯誤</translation>
    </message>
    <message>
        <source>文件搜索错误。</source>
        <translation>檔案搜尋錯誤。</translation>
    </message>
    <message>
        <source>%1个文件传输失败：</source>
        <translation>%1個檔案傳輸失敗：</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>關閉</translation>
    </message>
    <message>
        <source>正在退出，稍等...</source>
        <translation>正在退出，稍等...</translation>
    </message>
    <message>
        <source>%1：%2</source>
        <comment>file: reason</comment>
        <translation>%1：%2</translation>
    </message>
    <message>
        <source>传输停滞，正在重试（第%1次）</source>
        <translation>傳輸停滯，正在重試（第%1次）</translation>
    </message>
    <message>
        <source>%1分%2秒</source>
        <translation>%1分%2秒</translation>
    </message>
    <message>
        <source>正在检查目标位置的同名文件…</source>
        <translation>正在檢查目標位置的同名檔案…</translation>
    </message>
    <message>
        <source>无法检查目标位置：%1</source>
        <translation>無法檢查目標位置：%1</translation>
    </message>
    <message>
        <source>替换</source>
        <translation>替換</translation>
    </message>
    <message>
        <source>跳过</source>
        <translation>略過</translation>
    </message>
    <message>
        <source>全部替换</source>
        <translation>全部替換</translation>
    </message>
    <message>
        <source>全部跳过</source>
        <translation>全部略過</translation>
    </message>
    <message>
        <source>文件已存在</source>
        <translation>檔案已存在</translation>
    </message>
    <message>
        <source>本地已经有“%1”。
要用设备上的文件替换它吗？</source>
        <translation>本機已經有「%1」。
要用裝置上的檔案替換它嗎？</translation>
    </message>
    <message>
        <source>本地文件</source>
        <translation>本機檔案</translation>
    </message>
    <message>
        <source>设备上的文件</source>
        <translation>裝置上的檔案</translation>
    </message>
    <message>
        <source>设备上已经有“%1”。
要用本地文件替换它吗？</source>
        <translation>裝置上已經有「%1」。
要用本機檔案替換它嗎？</translation>
    </message>
    <message>
        <source>另有%1个文件也已存在。</source>
        <translation>另有%1個檔案也已存在。</translation>
    </message>
    <message>
        <source>下载已取消</source>
        <translation>下載已取消</translation>
    </message>
    <message>
        <source>下载完成</source>
        <translation>下載完成</translation>
    </message>
    <message>
        <source>上传已取消</source>
        <translation>上傳已取消</translation>
    </message>
    <message>
        <source>上传完成</source>
        <translation>上傳完成</translation>
    </message>
    <message>
        <source>%1：%2 成功，%3 失败，%4 跳过</source>
        <translation>%1：%2 成功，%3 失敗，%4 略過</translation>
    </message>
    <message>
        <source>当前文件：%1</source>
        <translation>目前檔案：%1</translation>
    </message>
    <message>
        <source>剩余时间：约%1</source>
        <translation>剩餘時間：約%1</translation>
    </message>
    <message>
        <source>正在重试（第%1次）：%2</source>
        <translation>正在重試（第%1次）：%2</translation>
    </message>
    <message>
        <source>已用时：%1</source>
        <translation>已用時間：%1</translation>
    </message>
    <message>
        <source>已用时：%1，速度：%2/秒</source>
        <translation>已用時間：%1，速度：%2/秒</translation>
    </message>
    <message>
        <source>本地已经有“%1”。
要用 %2 上的文件替换它吗？</source>
        <translation>本機已經有「%1」。
要用 %2 上的檔案取代它嗎？</translation>
    </message>
    <message>
        <source>%1 上已经有“%2”。
要用本地文件替换它吗？</source>
        <translation>%1 上已經有「%2」。
要用本機檔案取代它嗎？</translation>
    </message>
</context>
<context>
    <name>CDlgRename</name>
    <message>
        <source>重命名</source>
        <translation>重新命名</translation>
    </message>
    <message>
        <source>名字：</source>
        <translation>名稱：</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>CDlgSendTo</name>
    <message>
        <source>发送到设备</source>
        <translation>傳送到裝置</translation>
    </message>
    <message>
        <source>设备：</source>
        <translation>裝置：</translation>
    </message>
    <message>
        <source>目标文件夹：</source>
        <translation>目標資料夾：</translation>
    </message>
    <message>
        <source>发送 %1 个文件：</source>
        <translation>傳送 %1 個檔案：</translation>
    </message>
    <message>
        <source>，</source>
        <comment>between file names</comment>
        <translation>，</translation>
    </message>
    <message>
        <source>发送 %1 个文件和文件夹：</source>
        <translation>傳送 %1 個檔案和資料夾：</translation>
    </message>
</context>
<context>
    <name>CDlgSettings</name>
    <message>
        <source>设置</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>语言</source>
        <translation>語言</translation>
    </message>
    <message>
        <source>界面语言：</source>
        <translation>介面語言：</translation>
    </message>
    <message>
        <source>更改在下次启动客户端时生效。</source>
        <translation>變更會在下次啟動用戶端時生效。</translation>
    </message>
    <message>
        <source>跟随系统</source>
        <translation>跟隨系統</translation>
    </message>
    <message>
        <source>编辑器</source>
        <translation>編輯器</translation>
    </message>
    <message>
        <source>“编辑”设备上的文件时，用下面的程序打开它的本地副本：</source>
        <translation>「編輯」裝置上的檔案時，用下面的程式開啟它的本機副本：</translation>
    </message>
    <message>
        <source>桌面为这类文件设定的程序</source>
        <translation>桌面為這類檔案設定的程式</translation>
    </message>
    <message>
        <source>这个命令：</source>
        <translation>這個命令：</translation>
    </message>
    <message>
        <source>浏览…</source>
        <translation>瀏覽…</translation>
    </message>
    <message>
        <source>文件的路径放在命令中 %f 的位置；没有 %f 时放在命令最后。含空格的部分请加引号。</source>
        <translation>檔案的路徑放在命令中 %f 的位置；沒有 %f 時放在命令最後。含空格的部分請加引號。</translation>
    </message>
    <message>
        <source>选择编辑器</source>
        <translation>選擇編輯器</translation>
    </message>
    <message>
        <source>任意文件 (*.*)</source>
        <translation>所有檔案 (*.*)</translation>
    </message>
    <message>
        <source>工厂数据库</source>
        <translation>工廠資料庫</translation>
    </message>
</context>
<context>
    <name>CDlgSyncPreview</name>
    <message>
        <source>同步预览</source>
        <translation>同步預覽</translation>
    </message>
    <message>
        <source>确认并开始监视</source>
        <translation>確認並開始監視</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>目录中没有找到任何文件，第一轮不删除U盘上的文件。</source>
        <translation>目錄中沒有找到任何檔案，第一輪不刪除隨身碟上的檔案。</translation>
    </message>
    <message>
        <source>共上传 %1 个文件，删除 %2 个文件。</source>
        <translation>共上傳 %1 個檔案，刪除 %2 個檔案。</translation>
    </message>
    <message>
        <source>%1：无法读取设备上的文件（%2）。本次监视不会删除这台设备上的文件。</source>
        <translation>%1：無法讀取裝置上的檔案（%2）。本次監視不會刪除這台裝置上的檔案。</translation>
    </message>
    <message>
        <source>%1：已是最新，不做改动。</source>
        <translation>%1：已是最新，不做改動。</translation>
    </message>
    <message>
        <source>上传 %1 个文件</source>
        <translation>上傳 %1 個檔案</translation>
    </message>
    <message>
        <source>删除 %1 个文件</source>
        <translation>刪除 %1 個檔案</translation>
    </message>
    <message>
        <source>不删除文件（目录是空的）</source>
        <translation>不刪除檔案（目錄是空的）</translation>
    </message>
    <message>
        <source>另有 %1 个文件无法上传，原因见上。</source>
        <translation>另有 %1 個檔案無法上傳，原因見上。</translation>
    </message>
    <message>
        <source>无法上传 %1 个文件</source>
        <translation>無法上傳 %1 個檔案</translation>
    </message>
    <message>
        <source>%1：%2</source>
        <translation>%1：%2</translation>
    </message>
    <message>
        <source>共上传 %1 个文件，替换 %2 个文件，删除 %3 个文件。</source>
        <translation>共上傳 %1 個檔案，替換 %2 個檔案，刪除 %3 個檔案。</translation>
    </message>
    <message>
        <source>替换设备上的 %1 个文件</source>
        <translation>替換裝置上的 %1 個檔案</translation>
    </message>
    <message>
        <source>监视开始后，第一轮同步会做下面这些事。设备上的文件只有在您确认后才会被替换或删除。</source>
        <translation>監視開始後，第一輪同步會做下面這些事。裝置上的檔案只有在您確認後才會被替換或刪除。</translation>
    </message>
    <message>
        <source>也由其他监视目录同步：只替换和删除本目录发送的文件</source>
        <translation>也由其他監視目錄同步：只替換和刪除本目錄傳送的檔案</translation>
    </message>
    <message>
        <source>保留设备上的 %1 个文件</source>
        <translation>保留裝置上的 %1 個檔案</translation>
    </message>
    <message>
        <source>替换所选的保留文件…</source>
        <translation>替換所選的保留檔案…</translation>
    </message>
    <message>
        <source>另确认替换或删除 %1 个保留的文件。</source>
        <translation>另確認替換或刪除 %1 個保留的檔案。</translation>
    </message>
    <message>
        <source>用监视目录中的 %1 替换设备 %2 上的 %1？
设备上的这个文件不是监视目录原样发送的（%3），替换后无法恢复。</source>
        <translation>用監視目錄中的 %1 替換裝置 %2 上的 %1？
裝置上的這個檔案不是監視目錄原樣傳送的（%3），替換後無法恢復。</translation>
    </message>
    <message>
        <source>从设备 %2 删除 %1？
监视目录中已没有这个文件；设备上的这个文件不是监视目录原样发送的（%3），删除后无法恢复。</source>
        <translation>從裝置 %2 刪除 %1？
監視目錄中已沒有這個檔案；裝置上的這個檔案不是監視目錄原樣傳送的（%3），刪除後無法恢復。</translation>
    </message>
    <message>
        <source>替换</source>
        <translation>替換</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>刪除</translation>
    </message>
    <message>
        <source>保留</source>
        <translation>保留</translation>
    </message>
    <message>
        <source>%1：确认替换</source>
        <translation>%1：確認替換</translation>
    </message>
    <message>
        <source>%1：确认删除</source>
        <translation>%1：確認刪除</translation>
    </message>
    <message>
        <source>暂不删除 %1 个文件：%2；监视开始后会再问您</source>
        <translation>暫不刪除 %1 個檔案：%2；監視開始後會再問您</translation>
    </message>
</context>
<context>
    <name>CFileEditTools</name>
    <message>
        <source>正在编辑：%1</source>
        <translation>正在編輯：%1</translation>
    </message>
    <message>
        <source>无法编辑 %1：%2</source>
        <translation>無法編輯 %1：%2</translation>
    </message>
    <message>
        <source>与本地文件比较…</source>
        <translation>與本機檔案比較…</translation>
    </message>
    <message>
        <source>任意文件 (*.*)</source>
        <translation>所有檔案 (*.*)</translation>
    </message>
    <message>
        <source>正在读取设备上的 %1</source>
        <translation>正在讀取裝置上的 %1</translation>
    </message>
    <message>
        <source>无法读取设备上的 %1：%2</source>
        <translation>無法讀取裝置上的 %1：%2</translation>
    </message>
    <message>
        <source>无法读取本地文件 %1</source>
        <translation>無法讀取本機檔案 %1</translation>
    </message>
    <message>
        <source>已上传：%1</source>
        <translation>已上傳：%1</translation>
    </message>
    <message>
        <source>上传 %1 失败：%2</source>
        <translation>上傳 %1 失敗：%2</translation>
    </message>
    <message>
        <source>编辑</source>
        <translation>編輯</translation>
    </message>
    <message>
        <source>未上传：%1 在设备上已被改动</source>
        <translation>未上傳：%1 在裝置上已被變更</translation>
    </message>
    <message>
        <source>正在上传：%1</source>
        <translation>正在上傳：%1</translation>
    </message>
    <message>
        <source>未上传：%1 在设备上已被改动。你的修改已保存在 %2</source>
        <translation>未上傳：%1 在裝置上已被改動。你的修改已儲存在 %2</translation>
    </message>
    <message>
        <source>正在完成编辑文件的传输，完成后关闭…</source>
        <translation>正在完成編輯檔案的傳輸，完成後關閉…</translation>
    </message>
    <message>
        <source>%1 上的 %2 在编辑期间已被改动。
要用你的修改覆盖它吗？</source>
        <translation>%1 上的 %2 在編輯期間已被變更。
要用你的修改覆寫它嗎？</translation>
    </message>
    <message>
        <source>设备上的文件</source>
        <translation>裝置上的檔案</translation>
    </message>
    <message>
        <source>你的修改</source>
        <translation>你的修改</translation>
    </message>
    <message>
        <source>覆盖</source>
        <translation>覆寫</translation>
    </message>
    <message>
        <source>不覆盖</source>
        <translation>不覆寫</translation>
    </message>
    <message>
        <source>比较</source>
        <translation>比較</translation>
    </message>
</context>
<context>
    <name>CFileShow</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;将当前的路径添加为快捷方式&lt;/p&gt;&lt;p&gt;会显示在右面&lt;span style=" font-weight:600;"&gt;快捷方式&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;將目前的路徑新增為捷徑&lt;/p&gt;&lt;p&gt;會顯示在&lt;span style=" font-weight:600;"&gt;捷徑&lt;/span&gt;中&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;添加一个文件到当前&lt;/p&gt;&lt;p&gt;文件夹内&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;新增一個檔案到目前&lt;/p&gt;&lt;p&gt;資料夾內&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;返回上一级路径&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;返回上一層路徑&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;返回Velkor Nav的根目录下&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;返回Velkor Nav的根目錄下&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;配置Velkor Nav 设备的参数。&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;設定Velkor Nav裝置的參數。&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=" font-weight:600; color:#ff0000;"&gt;OTA方式&lt;/span&gt;&lt;/p&gt;&lt;p&gt;更新Velkor Nav 设备。&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=" font-weight:600; color:#ff0000;"&gt;OTA方式&lt;/span&gt;&lt;/p&gt;&lt;p&gt;更新Velkor Nav 裝置。&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=" font-weight:600; color:#ff0000;"&gt;强制&lt;/span&gt;重启Velkor Nav设备。&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=" font-weight:600; color:#ff0000;"&gt;強制&lt;/span&gt;重新啟動Velkor Nav裝置。&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>位置：</source>
        <translation>位置：</translation>
    </message>
    <message>
        <source>欢迎使用。</source>
        <translation>歡迎使用。</translation>
    </message>
    <message>
        <source>DNC U盘加工时 可传输新程序</source>
        <translation>DNC隨身碟加工時 可傳輸新程式</translation>
    </message>
    <message>
        <source>重命名</source>
        <translation>重新命名</translation>
    </message>
    <message>
        <source>自动分配的话，ip此处不需要提供</source>
        <translation>自動分配時，此處不需要提供IP</translation>
    </message>
    <message>
        <source>错误</source>
        <translation>錯誤</translation>
    </message>
    <message>
        <source>U盘模式设置失败。</source>
        <translation>隨身碟模式設定失敗。</translation>
    </message>
    <message>
        <source>模拟插拔？</source>
        <translation>模擬插拔？</translation>
    </message>
    <message>
        <source>确定要插拔U盘吗？</source>
        <translation>確定要插拔隨身碟嗎？</translation>
    </message>
    <message>
        <source>设备忙</source>
        <translation>裝置忙碌</translation>
    </message>
    <message>
        <source>设备忙，要强制插拔吗？有数据丢失之虞！</source>
        <translation>裝置忙碌中，要強制插拔嗎？可能會遺失資料！</translation>
    </message>
    <message>
        <source>失败</source>
        <translation>失敗</translation>
    </message>
    <message>
        <source>插拔可能失败，请确认。</source>
        <translation>插拔可能失敗，請確認。</translation>
    </message>
    <message>
        <source>&lt;font style='font-size:14px' color=#009F00&gt;%1&lt;/font&gt;</source>
        <translation>&lt;font style='font-size:14px' color=#009F00&gt;%1&lt;/font&gt;</translation>
    </message>
    <message>
        <source>&lt;font style='font-size:14px' color=#38f800&gt;[文件夹]&lt;/font&gt;</source>
        <translation>&lt;font style='font-size:14px' color=#38f800&gt;[資料夾]&lt;/font&gt;</translation>
    </message>
    <message>
        <source>&lt;font style='font-size:14px' color=#0000FF&gt;[%2]&lt;/font&gt;</source>
        <translation>&lt;font style='font-size:14px' color=#0000FF&gt;[%2]&lt;/font&gt;</translation>
    </message>
    <message>
        <source>&lt;font style='font-size:14px' color=#0000FF&gt;[最后修改：%1&lt;/font&gt;]</source>
        <translation>&lt;font style='font-size:14px' color=#0000FF&gt;[最後修改：%1&lt;/font&gt;]</translation>
    </message>
    <message>
        <source>文件选择错误，请重试。</source>
        <translation>檔案選擇錯誤，請重試。</translation>
    </message>
    <message>
        <source>选择目录</source>
        <translation>選擇資料夾</translation>
    </message>
    <message>
        <source>当前目录错误，请重试。</source>
        <translation>目前的資料夾錯誤，請重試。</translation>
    </message>
    <message>
        <source>选择一个文件</source>
        <translation>選擇一個檔案</translation>
    </message>
    <message>
        <source>任意文件 (*.*)</source>
        <translation>所有檔案 (*.*)</translation>
    </message>
    <message>
        <source>操作需要被确认</source>
        <translation>請確認操作</translation>
    </message>
    <message>
        <source>重新命名失败，请重试。</source>
        <translation>重新命名失敗，請重試。</translation>
    </message>
    <message>
        <source>新建快捷方式</source>
        <translation>新增捷徑</translation>
    </message>
    <message>
        <source>刷新（F5）</source>
        <translation>重新整理（F5）</translation>
    </message>
    <message>
        <source>切换图标视图和详细信息视图（Ctrl+1 / Ctrl+2）</source>
        <translation>切換圖示檢視和詳細資訊檢視（Ctrl+1 / Ctrl+2）</translation>
    </message>
    <message>
        <source>视图</source>
        <translation>檢視</translation>
    </message>
    <message>
        <source>输入设备上的路径，按Enter前往，按Esc取消</source>
        <translation>輸入裝置上的路徑，按Enter前往，按Esc取消</translation>
    </message>
    <message>
        <source>/文件夹/子文件夹/</source>
        <translation>/資料夾/子資料夾/</translation>
    </message>
    <message>
        <source>正在传输文件，请等传输结束（或在传输面板上取消）后再操作。</source>
        <translation>正在傳輸檔案，請等傳輸結束（或在傳輸面板上取消）後再操作。</translation>
    </message>
    <message>
        <source>正在等待设备[%1]回应，请稍候…</source>
        <translation>正在等待裝置[%1]回應，請稍候…</translation>
    </message>
    <message>
        <source>设备[%1]尚未连接，找到设备后才能操作。</source>
        <translation>裝置[%1]尚未連線，找到裝置後才能操作。</translation>
    </message>
    <message>
        <source>设备[%1]没有响应…正在重新查找设备。请检查设备的电源和网络；找到后按F5刷新。</source>
        <translation>裝置[%1]沒有回應…正在重新搜尋裝置。請檢查裝置的電源和網路；找到後按F5重新整理。</translation>
    </message>
    <message>
        <source>已重新找到设备[%1]。按F5刷新。</source>
        <translation>已重新找到裝置[%1]。按F5重新整理。</translation>
    </message>
    <message>
        <source>下载(&amp;L)</source>
        <translation>下載(&amp;L)</translation>
    </message>
    <message>
        <source>下载，然后打开目录(&amp;O)</source>
        <translation>下載，然後開啟資料夾(&amp;O)</translation>
    </message>
    <message>
        <source>粘贴到此处(&amp;P)</source>
        <translation>貼到這裡(&amp;P)</translation>
    </message>
    <message>
        <source>删除(&amp;D)</source>
        <translation>刪除(&amp;D)</translation>
    </message>
    <message>
        <source>重命名(&amp;M)</source>
        <translation>重新命名(&amp;M)</translation>
    </message>
    <message>
        <source>新建文件夹(&amp;N)</source>
        <translation>新增資料夾(&amp;N)</translation>
    </message>
    <message>
        <source>此文件属性(&amp;P)</source>
        <translation>此檔案的屬性(&amp;P)</translation>
    </message>
    <message>
        <source>来源(&amp;I)…</source>
        <translation>來源(&amp;I)…</translation>
    </message>
    <message>
        <source>添加到程序库(&amp;A)</source>
        <translation>加入程式庫(&amp;A)</translation>
    </message>
    <message>
        <source>%1 是文件夹：只有文件能添加到程序库。</source>
        <translation>%1 是資料夾：只有檔案能加入程式庫。</translation>
    </message>
    <message>
        <source>上一个文件还在添加到程序库，请稍候。</source>
        <translation>上一個檔案還在加入程式庫，請稍候。</translation>
    </message>
    <message>
        <source>正在读取 %1，添加到程序库…</source>
        <translation>正在讀取 %1，加入程式庫…</translation>
    </message>
    <message>
        <source>编辑(&amp;E)</source>
        <translation>編輯(&amp;E)</translation>
    </message>
    <message>
        <source>与本地文件比较(&amp;C)…</source>
        <translation>與本機檔案比較(&amp;C)…</translation>
    </message>
    <message>
        <source>不校验(&amp;N)</source>
        <translation>不驗證(&amp;N)</translation>
    </message>
    <message>
        <source>校验大小(&amp;S)</source>
        <translation>驗證大小(&amp;S)</translation>
    </message>
    <message>
        <source>读回校验内容(&amp;C)</source>
        <translation>讀回驗證內容(&amp;C)</translation>
    </message>
    <message>
        <source>这个设备的属性(&amp;I)</source>
        <translation>這個裝置的屬性(&amp;I)</translation>
    </message>
    <message>
        <source>打开下载目录(&amp;D)</source>
        <translation>開啟下載資料夾(&amp;D)</translation>
    </message>
    <message>
        <source>返回上一级(&amp;U)</source>
        <translation>回到上一層(&amp;U)</translation>
    </message>
    <message>
        <source>上传一个文件(&amp;L)</source>
        <translation>上傳一個檔案(&amp;L)</translation>
    </message>
    <message>
        <source>创建当前位置快捷方式(&amp;S)</source>
        <translation>為目前位置建立捷徑(&amp;S)</translation>
    </message>
    <message>
        <source>主页(&amp;H)</source>
        <translation>首頁(&amp;H)</translation>
    </message>
    <message>
        <source>刷新(&amp;R)</source>
        <translation>重新整理(&amp;R)</translation>
    </message>
    <message>
        <source>后退(&amp;B)</source>
        <translation>後退(&amp;B)</translation>
    </message>
    <message>
        <source>前进(&amp;F)</source>
        <translation>前進(&amp;F)</translation>
    </message>
    <message>
        <source>输入路径(&amp;G)…</source>
        <translation>輸入路徑(&amp;G)…</translation>
    </message>
    <message>
        <source>图标(&amp;I)</source>
        <translation>圖示(&amp;I)</translation>
    </message>
    <message>
        <source>详细信息(&amp;D)</source>
        <translation>詳細資訊(&amp;D)</translation>
    </message>
    <message>
        <source>文件名(&amp;N)</source>
        <translation>檔名(&amp;N)</translation>
    </message>
    <message>
        <source>日期(&amp;D)</source>
        <translation>日期(&amp;D)</translation>
    </message>
    <message>
        <source>升序(&amp;A)</source>
        <translation>遞增(&amp;A)</translation>
    </message>
    <message>
        <source>降序(&amp;S)</source>
        <translation>遞減(&amp;S)</translation>
    </message>
    <message>
        <source>排序(&amp;O)</source>
        <translation>排序(&amp;O)</translation>
    </message>
    <message>
        <source>查看(&amp;V)</source>
        <translation>檢視(&amp;V)</translation>
    </message>
    <message>
        <source>上传后校验(&amp;E)</source>
        <translation>上傳後驗證(&amp;E)</translation>
    </message>
    <message>
        <source>这些是 %1 的文件，只供查看：不能写入、删除、传输或编辑。</source>
        <translation>這些是 %1 的檔案，只供檢視：不能寫入、刪除、傳輸或編輯。</translation>
    </message>
    <message>
        <source>更新设备列表</source>
        <translation>更新裝置清單</translation>
    </message>
    <message>
        <source>将设备列表中 %1 的地址从 %2 改为 %3？</source>
        <translation>將裝置清單中 %1 的位址從 %2 改為 %3？</translation>
    </message>
    <message>
        <source>将位于 %1 的设备 %2 作为一台新设备加入设备列表？</source>
        <translation>將位於 %1 的裝置 %2 作為一台新裝置加入裝置清單？</translation>
    </message>
    <message>
        <source>已将 %1 加入设备列表。</source>
        <translation>已將 %1 加入裝置清單。</translation>
    </message>
    <message>
        <source>设备列表已更新：%1 的地址现在是 %2。</source>
        <translation>裝置清單已更新：%1 的位址現在是 %2。</translation>
    </message>
    <message>
        <source>只读查看 %1：%2</source>
        <translation>唯讀檢視 %1：%2</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>刪除</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>删除后不可恢复。</source>
        <translation>刪除後無法復原。</translation>
    </message>
    <message>
        <source>要从 %1 删除文件夹“%2”及其中的全部内容吗？</source>
        <translation>要從 %1 刪除資料夾「%2」及其中的全部內容嗎？</translation>
    </message>
    <message>
        <source>要从 %1 删除“%2”吗？</source>
        <translation>要從 %1 刪除「%2」嗎？</translation>
    </message>
    <message>
        <source>……另有%1个</source>
        <translation>……另有%1個</translation>
    </message>
    <message>
        <source>要从 %1 删除这%2个文件或文件夹吗？</source>
        <translation>要從 %1 刪除這%2個檔案或資料夾嗎？</translation>
    </message>
</context>
<context>
    <name>CFirmwareImage</name>
    <message>
        <source>设备报告的类型是“%1”（%2），与添加时的类型“%3”所用的升级文件不同。</source>
        <translation>裝置回報的類型是「%1」（%2），與新增時的類型「%3」所用的升級檔案不同。</translation>
    </message>
    <message>
        <source>没有找到升级文件。</source>
        <translation>沒有找到升級檔案。</translation>
    </message>
    <message>
        <source>升级文件是一个文件夹，不是文件。</source>
        <translation>升級檔案是一個資料夾，不是檔案。</translation>
    </message>
    <message>
        <source>升级文件不是普通文件（管道、设备或套接字），不会读取它。</source>
        <translation>升級檔案不是一般檔案（管道、裝置或通訊端），不會讀取它。</translation>
    </message>
    <message>
        <source>升级文件是空的（0 字节）。</source>
        <translation>升級檔案是空的（0 位元組）。</translation>
    </message>
    <message>
        <source>无法读取升级文件。</source>
        <translation>無法讀取升級檔案。</translation>
    </message>
    <message>
        <source>升级文件不完整：比 %1 字节的文件头还短。</source>
        <translation>升級檔案不完整：比 %1 位元組的檔頭還短。</translation>
    </message>
    <message>
        <source>升级文件太大：设备最多接受 %1 字节。</source>
        <translation>升級檔案太大：裝置最多接受 %1 位元組。</translation>
    </message>
    <message>
        <source>升级文件与旁边的校验文件（.sha256）不符：文件不完整或已损坏。</source>
        <translation>升級檔案與旁邊的校驗檔案（.sha256）不符：檔案不完整或已損壞。</translation>
    </message>
    <message>
        <source>所选文件不是有效的升级文件。</source>
        <translation>所選檔案不是有效的升級檔案。</translation>
    </message>
    <message>
        <source>大小：%1 字节  SHA-256：%2</source>
        <translation>大小：%1 位元組  SHA-256：%2</translation>
    </message>
    <message>
        <source>（与校验文件相符）</source>
        <translation>（與校驗檔案相符）</translation>
    </message>
    <message>
        <source>升级文件只有文件头，没有内容：设备可能不接受它。</source>
        <translation>升級檔案只有檔頭，沒有內容：裝置可能不接受它。</translation>
    </message>
</context>
<context>
    <name>CLeftDlg</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>设备列表</source>
        <translation>裝置列表</translation>
    </message>
    <message>
        <source>刷新</source>
        <translation>重新整理</translation>
    </message>
    <message>
        <source>设备显示</source>
        <translation>裝置顯示</translation>
    </message>
    <message>
        <source>设备</source>
        <translation>裝置</translation>
    </message>
    <message>
        <source>快捷方式</source>
        <translation>捷徑</translation>
    </message>
    <message>
        <source>无线设备(%1台)</source>
        <translation>無線裝置(%1台)</translation>
    </message>
    <message>
        <source>快捷方式(%1条)</source>
        <translation>捷徑(%1個)</translation>
    </message>
    <message>
        <source>设备重命名</source>
        <translation>裝置重新命名</translation>
    </message>
    <message>
        <source>错误</source>
        <translation>錯誤</translation>
    </message>
    <message>
        <source>设备重命名失败，请重试。</source>
        <translation>裝置重新命名失敗，請重試。</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>確認</translation>
    </message>
    <message>
        <source>要从设备列表中移除 %1 吗？
其对应的所有快捷方式也会被删除。</source>
        <translation>要從裝置列表中移除 %1 嗎？
其對應的所有捷徑也會被刪除。</translation>
    </message>
    <message>
        <source>设备选择错误。</source>
        <translation>裝置選擇錯誤。</translation>
    </message>
    <message>
        <source>快捷方式重命名</source>
        <translation>捷徑重新命名</translation>
    </message>
    <message>
        <source>快捷方式重命名失败，请重试。</source>
        <translation>捷徑重新命名失敗，請重試。</translation>
    </message>
    <message>
        <source>删除失败，请重试。</source>
        <translation>刪除失敗，請重試。</translation>
    </message>
    <message>
        <source>无法连接工厂数据库：这里显示上次读取的设备列表，暂时只读。连接恢复后自动更新。</source>
        <translation>無法連線工廠資料庫：這裡顯示上次讀取的裝置清單，暫時唯讀。連線恢復後會自動更新。</translation>
    </message>
    <message>
        <source>工厂数据库是新的或已被替换：这里显示本电脑上次读取的设备列表，暂时只读。可用 velkorctl db restore 把它恢复到工厂数据库。</source>
        <translation>工廠資料庫是新的或已被替換：這裡顯示本電腦上次讀取的裝置清單，暫時唯讀。可用 velkorctl db restore 把它還原到工廠資料庫。</translation>
    </message>
    <message>
        <source>工厂数据库不可用时，设备列表只读。</source>
        <translation>工廠資料庫無法使用時，裝置清單為唯讀。</translation>
    </message>
    <message>
        <source>升序(&amp;A)</source>
        <translation>遞增(&amp;A)</translation>
    </message>
    <message>
        <source>降序(&amp;S)</source>
        <translation>遞減(&amp;S)</translation>
    </message>
    <message>
        <source>按设备名字(&amp;N)</source>
        <translation>依裝置名稱(&amp;N)</translation>
    </message>
    <message>
        <source>按添加时日期(&amp;D)</source>
        <translation>依新增日期(&amp;D)</translation>
    </message>
    <message>
        <source>隐藏U码或IP(&amp;H)</source>
        <translation>隱藏U碼或IP(&amp;H)</translation>
    </message>
    <message>
        <source>重命名(&amp;M)</source>
        <translation>重新命名(&amp;M)</translation>
    </message>
    <message>
        <source>移除(&amp;R)</source>
        <translation>移除(&amp;R)</translation>
    </message>
    <message>
        <source>属性(&amp;P)</source>
        <translation>屬性(&amp;P)</translation>
    </message>
    <message>
        <source>格式化CF卡(&amp;F)</source>
        <translation>格式化CF卡(&amp;F)</translation>
    </message>
    <message>
        <source>关闭(&amp;C)</source>
        <translation>關閉(&amp;C)</translation>
    </message>
    <message>
        <source>删除快捷方式(&amp;D)</source>
        <translation>刪除捷徑(&amp;D)</translation>
    </message>
    <message>
        <source>刷新在线状态(&amp;S)</source>
        <translation>重新整理連線狀態(&amp;S)</translation>
    </message>
    <message>
        <source>移除</source>
        <translation>移除</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>CSyncThread</name>
    <message>
        <source>监视模块正在工作。</source>
        <translation>監視模組正在工作。</translation>
    </message>
    <message>
        <source>没有设备，停止。</source>
        <translation>沒有裝置，停止。</translation>
    </message>
    <message>
        <source>用户终止了监视。</source>
        <translation>使用者停止了監視。</translation>
    </message>
    <message>
        <source>下面为本轮次的记录。</source>
        <translation>下面為本輪次的記錄。</translation>
    </message>
    <message>
        <source>指定的目录无法打开，停止。</source>
        <translation>指定的資料夾無法開啟，停止。</translation>
    </message>
    <message>
        <source>目录：%1下共：%2个文件。</source>
        <translation>資料夾：%1下共：%2個檔案。</translation>
    </message>
    <message>
        <source>目录中没有找到任何文件，本轮次不删除U盘上的文件。</source>
        <translation>資料夾中沒有找到任何檔案，本輪次不刪除隨身碟上的檔案。</translation>
    </message>
    <message>
        <source>上面为本轮次的记录。</source>
        <translation>上面為本輪次的記錄。</translation>
    </message>
    <message>
        <source>网络通信超时。</source>
        <translation>網路通訊逾時。</translation>
    </message>
    <message>
        <source>&gt;&gt;错误！原因为：</source>
        <translation>&gt;&gt;錯誤！原因為：</translation>
    </message>
    <message>
        <source>&gt;&gt;在线。</source>
        <translation>&gt;&gt;線上。</translation>
    </message>
    <message>
        <source>同步：[%1]成功。</source>
        <translation>同步：[%1]成功。</translation>
    </message>
    <message>
        <source>同步：[%1]失败，原因：%2。</source>
        <translation>同步：[%1]失敗，原因：%2。</translation>
    </message>
    <message>
        <source>同步 &gt;&gt; U盘文件移除完成。</source>
        <translation>同步 &gt;&gt; 隨身碟檔案移除完成。</translation>
    </message>
    <message>
        <source>同步错误，原因为：U盘无法删除文件</source>
        <translation>同步錯誤，原因為：隨身碟無法刪除檔案</translation>
    </message>
    <message>
        <source>%1 &gt;&gt; 开始监视前没有确认这台设备的删除，本次监视不删除它上面的文件。</source>
        <translation>%1 &gt;&gt; 開始監視前沒有確認這台裝置的刪除，本次監視不刪除它上面的檔案。</translation>
    </message>
    <message>
        <source>同步：[%1]不在确认过的删除列表中，本轮次保留。</source>
        <translation>同步：[%1]不在確認過的刪除清單中，本輪次保留。</translation>
    </message>
    <message>
        <source>同步：[%1]已从%2删除。</source>
        <translation>同步：[%1]已從%2刪除。</translation>
    </message>
    <message>
        <source>同步：[%1]没有从%2删除：%3</source>
        <translation>同步：[%1]沒有從%2刪除：%3</translation>
    </message>
    <message>
        <source>U码 %1（%2）</source>
        <translation>U碼 %1（%2）</translation>
    </message>
    <message>
        <source>同步：%1：无法读取设备上的文件，本轮次没有同步。</source>
        <translation>同步：%1：無法讀取裝置上的檔案，本輪次沒有同步。</translation>
    </message>
    <message>
        <source>同步：%1：监视终止前上传 %2 个，删除 %3 个，失败 %4 个。</source>
        <translation>同步：%1：監視終止前上傳 %2 個，刪除 %3 個，失敗 %4 個。</translation>
    </message>
    <message>
        <source>同步：%1：上传 %2 个，删除 %3 个，失败 %4 个。</source>
        <translation>同步：%1：上傳 %2 個，刪除 %3 個，失敗 %4 個。</translation>
    </message>
    <message>
        <source>同步：%1：上传 %2 个，删除 %3 个，失败 %4 个，保留设备上的 %5 个。</source>
        <translation>同步：%1：上傳 %2 個，刪除 %3 個，失敗 %4 個，保留裝置上的 %5 個。</translation>
    </message>
    <message>
        <source>同步：[%1]发送后在设备上改过，保留设备上的文件，没有替换；要换成本电脑上的文件，请先在设备上删除它，或按名称确认替换它。</source>
        <translation>同步：[%1]傳送後在裝置上改過，保留裝置上的檔案，沒有替換；要換成本電腦上的檔案，請先在裝置上刪除它，或按名稱確認替換它。</translation>
    </message>
    <message>
        <source>同步：[%1]发送后在设备上改过，保留，没有删除。</source>
        <translation>同步：[%1]傳送後在裝置上改過，保留，沒有刪除。</translation>
    </message>
    <message>
        <source>同步：[%1]设备上已有这个名字的文件，不是从监视目录发送的，保留，没有替换；要换成本电脑上的文件，请先在设备上删除它或给它改名，或按名称确认替换它。</source>
        <translation>同步：[%1]裝置上已有這個名稱的檔案，不是從監視目錄傳送的，保留，沒有替換；要換成本電腦上的檔案，請先在裝置上刪除它或給它改名，或按名稱確認替換它。</translation>
    </message>
    <message>
        <source>同步：[%1]不是从监视目录发送的文件，保留，没有删除。</source>
        <translation>同步：[%1]不是從監視目錄傳送的檔案，保留，沒有刪除。</translation>
    </message>
    <message>
        <source>目录：%1里没有监视标记文件%2，可能没有挂载，本轮次不删除U盘上的文件；确认目录无误后，请在目录中建立这个文件。</source>
        <translation>目錄：%1裡沒有監視標記檔案%2，可能沒有掛載，本輪次不刪除隨身碟上的檔案；確認目錄無誤後，請在目錄中建立這個檔案。</translation>
    </message>
    <message>
        <source>目录：%1已不在开始监视时的文件系统上，可能没有挂载，本轮次不删除U盘上的文件。</source>
        <translation>目錄：%1已不在開始監視時的檔案系統上，可能沒有掛載，本輪次不刪除隨身碟上的檔案。</translation>
    </message>
    <message>
        <source>同步：[%1]预览之后在设备上有了变动，保留，没有替换；下一次预览会再列出它。</source>
        <translation>同步：[%1]預覽之後在裝置上有了變動，保留，沒有替換；下一次預覽會再列出它。</translation>
    </message>
    <message>
        <source>同步：[%1]预览之后在设备上有了变动，保留，没有删除；下一次预览会再列出它。</source>
        <translation>同步：[%1]預覽之後在裝置上有了變動，保留，沒有刪除；下一次預覽會再列出它。</translation>
    </message>
    <message>
        <source>同步：[%1]还在写入，等它写完再发送。</source>
        <translation>同步：[%1]還在寫入，等它寫完再發送。</translation>
    </message>
    <message>
        <source>目录：%1 个文件还在写入，等它们写完再开始。</source>
        <translation>目錄：%1 個檔案還在寫入，等它們寫完再開始。</translation>
    </message>
    <message>
        <source>同步：监视目录可能没有挂载，没有删除：%1</source>
        <translation>同步：監視目錄可能沒有掛載，沒有刪除：%1</translation>
    </message>
    <message>
        <source>同步：本轮次要删除设备上 %1 个文件（共 %2 个同步的文件），超过了限定，都没有删除：%3</source>
        <translation>同步：本輪次要刪除裝置上 %1 個檔案（共 %2 個同步的檔案），超過了限定，都沒有刪除：%3</translation>
    </message>
    <message>
        <source>同步：[%1]监视目录中已没有这个文件；这次监视不删除文件，保留。</source>
        <translation>同步：[%1]監視目錄中已沒有這個檔案；這次監視不刪除檔案，保留。</translation>
    </message>
    <message>
        <source>同步：这台设备也由另一个监视目录同步：%1；只替换和删除本目录发送的文件。</source>
        <translation>同步：這台裝置也由另一個監視目錄同步：%1；只替換和刪除本目錄傳送的檔案。</translation>
    </message>
    <message>
        <source>同步：[%1]在确认替换之后又有改动，保留；要替换请再确认一次。</source>
        <translation>同步：[%1]在確認替換之後又有改動，保留；要替換請再確認一次。</translation>
    </message>
    <message>
        <source>同步：[%1]不在设备上，没有要确认替换的文件。</source>
        <translation>同步：[%1]不在裝置上，沒有要確認替換的檔案。</translation>
    </message>
    <message>
        <source>同步：[%1]已确认可以替换（%2 字节）。</source>
        <translation>同步：[%1]已確認可以替換（%2 位元組）。</translation>
    </message>
    <message>
        <source>同步：[%1]的确认无法记入日志数据库，保留。</source>
        <translation>同步：[%1]的確認無法記入日誌資料庫，保留。</translation>
    </message>
    <message>
        <source>同步：[%1]已确认删除（%2 字节）。</source>
        <translation>同步：[%1]已確認刪除（%2 位元組）。</translation>
    </message>
    <message>
        <source>同步：[%1]在确认删除之后又有改动，保留；要删除请再确认一次。</source>
        <translation>同步：[%1]在確認刪除之後又有改動，保留；要刪除請再確認一次。</translation>
    </message>
</context>
<context>
    <name>CUdiskMgr</name>
    <message>
        <source>设备列表中已没有这台设备。</source>
        <translation>裝置清單中已沒有這台裝置。</translation>
    </message>
    <message>
        <source>设备列表中已有 %1。</source>
        <translation>裝置清單中已有 %1。</translation>
    </message>
    <message>
        <source>设备列表未能保存，请重试。</source>
        <translation>裝置清單未能儲存，請重試。</translation>
    </message>
</context>
<context>
    <name>CUdiskType</name>
    <message>
        <source>普通无线U盘</source>
        <translation>普通無線隨身碟</translation>
    </message>
    <message>
        <source>便携无线U盘</source>
        <translation>可攜式無線隨身碟</translation>
    </message>
    <message>
        <source>RS232网络文件服务器</source>
        <translation>RS232網路檔案伺服器</translation>
    </message>
    <message>
        <source>专业版无线U盘</source>
        <translation>專業版無線隨身碟</translation>
    </message>
    <message>
        <source>无线CF卡(2G版本)</source>
        <translation>無線CF卡(2G版本)</translation>
    </message>
    <message>
        <source>特种无线U盘</source>
        <translation>特種無線隨身碟</translation>
    </message>
    <message>
        <source>特种无线U盘1</source>
        <translation>特種無線隨身碟1</translation>
    </message>
    <message>
        <source>特种无线U盘2</source>
        <translation>特種無線隨身碟2</translation>
    </message>
    <message>
        <source>未知的设备</source>
        <translation>未知的裝置</translation>
    </message>
</context>
<context>
    <name>CUpdateThread</name>
    <message>
        <source>升级过程错误：%1.重新尝试。</source>
        <translation>升級過程錯誤：%1.重新嘗試。</translation>
    </message>
    <message>
        <source>正在更新,进度：%1%</source>
        <translation>正在更新,進度：%1%</translation>
    </message>
    <message>
        <source>设备升级完成。重启目标设备以生效。</source>
        <translation>裝置升級完成。請重新啟動裝置以套用更新。</translation>
    </message>
</context>
<context>
    <name>CatalogueCommands</name>
    <message>
        <source>不在设备列表中</source>
        <translation>不在裝置列表中</translation>
    </message>
    <message>
        <source>设备重命名失败，请重试。</source>
        <translation>裝置重新命名失敗，請重試。</translation>
    </message>
    <message>
        <source>删除失败，请重试。</source>
        <translation>刪除失敗，請重試。</translation>
    </message>
    <message>
        <source>不是可用的设备名称（1 到 256 个字符，不含 ? \ * | &lt; &gt; : / 和空格）</source>
        <translation>不是可用的設備名稱（1 到 256 個字元，不含 ? \ * | &lt; &gt; : / 和空格）</translation>
    </message>
</context>
<context>
    <name>CdlgFormat</name>
    <message>
        <source>格式化设备</source>
        <translation>格式化裝置</translation>
    </message>
    <message>
        <source>注意：格式化操作会导致既有数据全部丢失！</source>
        <translation>注意：格式化操作會導致既有資料全部遺失！</translation>
    </message>
    <message>
        <source>格式：</source>
        <translation>格式：</translation>
    </message>
    <message>
        <source>格式化</source>
        <translation>格式化</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>完成</translation>
    </message>
    <message>
        <source>1:CNC通用(fat16,1959MB)</source>
        <translation>1:CNC通用(fat16,1959MB)</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>確認</translation>
    </message>
    <message>
        <source>确定要格式化吗？
这会导致所有文件丢失，不可恢复。</source>
        <translation>確定要格式化嗎？
所有檔案都會遺失，無法復原。</translation>
    </message>
    <message>
        <source>正在格式化。</source>
        <translation>正在格式化。</translation>
    </message>
    <message>
        <source>没有找到设备。请检查并重试。</source>
        <translation>沒有找到裝置。請檢查並重試。</translation>
    </message>
    <message>
        <source>没有找到设备。</source>
        <translation>沒有找到裝置。</translation>
    </message>
    <message>
        <source>IP地址发生了变化，与组网时不同。</source>
        <translation>IP位址已變更，與連網設定時不同。</translation>
    </message>
    <message>
        <source>正在格式化，可能需要10秒左右，稍等。</source>
        <translation>正在格式化，可能需要10秒左右，稍等。</translation>
    </message>
    <message>
        <source>格式化完成。</source>
        <translation>格式化完成。</translation>
    </message>
    <message>
        <source>网络通信错误。</source>
        <translation>網路通訊錯誤。</translation>
    </message>
</context>
<context>
    <name>CommandJournal</name>
    <message>
        <source>U盘模式 %1</source>
        <translation>隨身碟模式 %1</translation>
    </message>
    <message>
        <source>设备仍为模式 %1</source>
        <translation>裝置仍為模式 %1</translation>
    </message>
</context>
<context>
    <name>CompareRowsModel</name>
    <message>
        <source>行</source>
        <translation>行</translation>
    </message>
    <message>
        <source>设备</source>
        <translation>裝置</translation>
    </message>
    <message>
        <source>本地</source>
        <translation>本機</translation>
    </message>
</context>
<context>
    <name>CopyComparison</name>
    <message>
        <source>相同</source>
        <translation>相同</translation>
    </message>
    <message>
        <source>不同</source>
        <translation>不同</translation>
    </message>
</context>
<context>
    <name>CtlCommand</name>
    <message>
        <source>已中断</source>
        <translation>已中斷</translation>
    </message>
    <message>
        <source>设备名称不唯一</source>
        <translation>設備名稱不唯一</translation>
    </message>
    <message>
        <source>未知设备</source>
        <translation>未知設備</translation>
    </message>
    <message>
        <source>设备列表为空；请给出 IPv4 地址或 U码</source>
        <translation>設備清單為空；請給出 IPv4 位址或 U碼</translation>
    </message>
    <message>
        <source>可能是：</source>
        <translation>可能是：</translation>
    </message>
    <message>
        <source>设备列表中的设备：</source>
        <translation>設備清單中的設備：</translation>
    </message>
    <message>
        <source>用法：velkorctl %1 %2</source>
        <translation>用法：velkorctl %1 %2</translation>
    </message>
    <message>
        <source>参数个数不对</source>
        <translation>參數個數不對</translation>
    </message>
    <message>
        <source>不是 IPv4 地址</source>
        <translation>不是 IPv4 位址</translation>
    </message>
    <message>
        <source>不是设备上的文件路径</source>
        <translation>不是設備上的檔案路徑</translation>
    </message>
    <message>
        <source>没有给出命令</source>
        <translation>沒有給出命令</translation>
    </message>
    <message>
        <source>未知命令</source>
        <translation>未知命令</translation>
    </message>
    <message>
        <source>未知选项</source>
        <translation>未知選項</translation>
    </message>
    <message>
        <source>velkorctl --help 列出所有命令。</source>
        <translation>velkorctl --help 列出所有命令。</translation>
    </message>
    <message>
        <source>不是时间（秒数，最多 86400）</source>
        <translation>不是時間（秒數，最多 86400）</translation>
    </message>
    <message>
        <source>不是设备路径（以 / 开头）</source>
        <translation>不是設備路徑（以 / 開頭）</translation>
    </message>
    <message>
        <source>写入出错：%1</source>
        <translation>寫入出錯：%1</translation>
    </message>
    <message>
        <source>输出流出错</source>
        <translation>輸出串流出錯</translation>
    </message>
</context>
<context>
    <name>CtlHelp</name>
    <message>
        <source>serve: visit each device once, then end</source>
        <translation>serve：每台裝置只存取一次，然後結束</translation>
    </message>
    <message>
        <source>serve: how often each device is visited (10)</source>
        <translation>serve：每台裝置每隔多少秒存取一次（10）</translation>
    </message>
    <message>
        <source>print the device's network and storage figures, one &quot;name: value&quot; a line, or one JSON object with --json</source>
        <translation>顯示裝置的網路和儲存資訊，每行一個「name: value」，加 --json 時輸出一個 JSON 物件</translation>
    </message>
    <message>
        <source>print the device's versions, U-code, type code and remark, one &quot;name: value&quot; a line, or one JSON object with --json</source>
        <translation>顯示裝置的版本、U碼、類型代碼和備註，每行一個「name: value」，加 --json 時輸出一個 JSON 物件</translation>
    </message>
    <message>
        <source>confirm that every file on the card is lost</source>
        <translation>確認卡上的所有檔案都會遺失</translation>
    </message>
    <message>
        <source>format the card of a CF card head (every file on it is lost; refused without --yes)</source>
        <translation>格式化CF卡頭的卡（卡上的所有檔案都會遺失；不加 --yes 時拒絕執行）</translation>
    </message>
    <message>
        <source>the device type number whose firmware image is sent</source>
        <translation>要傳送其韌體映像的裝置類型編號</translation>
    </message>
    <message>
        <source>send this image instead of the one in the firmware folder</source>
        <translation>傳送這個映像，而不是韌體資料夾中的映像</translation>
    </message>
    <message>
        <source>fail when the device takes no data for this long (default 30)</source>
        <translation>裝置這麼長時間不接收資料時失敗（預設 30）</translation>
    </message>
    <message>
        <source>send even when the device reports a type that takes another image</source>
        <translation>裝置報告的類型需要另一個映像時也傳送</translation>
    </message>
    <message>
        <source>send the firmware image for type number N (from the firmware folder ~/.local/share/tarmeld/VelkorBrowser/apps, or PATH) to the device, with progress on a terminal; a device that takes no data for SECONDS (default 30) fails it; a device reporting a type that takes another image is refused without --force</source>
        <translation>把類型編號 N 的韌體映像（來自韌體資料夾 ~/.local/share/tarmeld/VelkorBrowser/apps，或 PATH）傳送給裝置，在終端上顯示進度；裝置 SECONDS 秒（預設 30）不接收資料時失敗；裝置報告的類型需要另一個映像時，不加 --force 則拒絕傳送</translation>
    </message>
    <message>
        <source>give a catalogued device another name, as the device tree's rename does; the device is not asked</source>
        <translation>像裝置樹的重新命名那樣給裝置清單中的裝置改名；不連線裝置</translation>
    </message>
    <message>
        <source>take a device out of the catalogue with its shortcuts, as the device tree's delete does; the device itself keeps its files</source>
        <translation>像裝置樹的刪除那樣，把裝置連同它的捷徑從裝置清單中刪除；裝置本身的檔案保留</translation>
    </message>
    <message>
        <source>point a device's catalogue entry at another fixed address (the device was given a new one), once the device answering there says it is this device and of this type</source>
        <translation>把裝置清單中某臺裝置的記錄改為另一個固定位址（裝置換了新位址），前提是在那裡回應的裝置表明它就是這臺裝置、類型也相同</translation>
    </message>
    <message>
        <source>usage: velkorctl %1 %2</source>
        <translation>用法：velkorctl %1 %2</translation>
    </message>
    <message>
        <source>options:</source>
        <translation>選項：</translation>
    </message>
    <message>
        <source>no progress and no summaries on success; errors are still printed</source>
        <translation>成功時不顯示進度和摘要；錯誤仍會顯示</translation>
    </message>
    <message>
        <source>log failed exchanges and retries (velkor.*) to standard error</source>
        <translation>在標準錯誤上記錄失敗的通訊和重試（velkor.*）</translation>
    </message>
    <message>
        <source>show this help</source>
        <translation>顯示本說明</translation>
    </message>
    <message>
        <source>print one JSON document (see velkorctl(1))</source>
        <translation>輸出一個 JSON 文件（見 velkorctl(1)）</translation>
    </message>
    <message>
        <source>wait up to SECONDS for the device to connect and to answer each request</source>
        <translation>等待裝置連線和回答每個請求，最多 SECONDS 秒</translation>
    </message>
    <message>
        <source>status: say which database keeps the catalogue, the shortcuts, the journal and the sync state (this PC's files, or the plant database of the setting &quot;database&quot; or of VELKOR_DATABASE), whether it answers, whether it is new or was replaced, and how many journal records wait for it or were refused; exits 1 when the plant database does not answer, refuses this PC, or was replaced. use URI: keep them in the PostgreSQL server of this libpq URI (postgresql://USER@HOST/DB) from now on, once it answers and lets this role write; a password in the URI goes to ~/.pgpass. use local: in this PC's files again, once what waits for the plant database went there. migrate: make or update the plant database's schema, then copy this PC's catalogue, shortcuts, journal and sync state into it; running it again adds nothing. restore: put this PC's last copy of the catalogue back into a plant database that is new or was replaced</source>
        <translation>status：顯示裝置清單、捷徑、傳輸記錄和同步狀態儲存在哪個資料庫（本電腦的檔案，或設定「database」或 VELKOR_DATABASE 指定的工廠資料庫），它是否回應，是否是新的或已被替換，以及有多少條傳輸記錄在等待發送或被拒絕；工廠資料庫不回應、拒絕本電腦或已被替換時結束狀態為 1。use URI：從此以後把它們儲存在這個 libpq URI（postgresql://USER@HOST/DB）指定的 PostgreSQL 伺服器中，前提是它回應並允許這個角色寫入；URI 中的密碼移到 ~/.pgpass。use local：等待發送到工廠資料庫的記錄都發送之後，改回本電腦的檔案。migrate：建立或更新工廠資料庫的結構，再把本電腦的裝置清單、捷徑、傳輸記錄和同步狀態複製進去；再次執行不會重複新增。restore：把本電腦上次儲存的裝置清單副本恢復到新的或已被替換的工廠資料庫</translation>
    </message>
    <message>
        <source>compare the device file DEVPATH with LOCALFILE (- for standard input) and print a unified diff; exits 0 when they are the same, 1 when they differ, 2 on a usage or file error, 3 when the device cannot be reached</source>
        <translation>比較裝置檔案 DEVPATH 和 LOCALFILE（- 表示標準輸入），輸出統一格式的差異；相同時結束狀態為 0，不同時為 1，用法或檔案錯誤時為 2，無法連線裝置時為 3</translation>
    </message>
    <message>
        <source>give up after this long (default 5; decimals allowed)</source>
        <translation>這麼長時間後放棄（預設 5；可以帶小數）</translation>
    </message>
    <message>
        <source>find a device by U-code (UDP broadcast) and print its identity record, one &quot;name: value&quot; a line, or one JSON object with --json</source>
        <translation>按U碼搜尋裝置（UDP 廣播）並顯示它的識別資訊，每行一個「name: value」，加 --json 時輸出一個 JSON 物件</translation>
    </message>
    <message>
        <source>connect to a device's identity port and print its identity record, one &quot;name: value&quot; a line, or one JSON object with --json</source>
        <translation>連線裝置的識別埠並顯示它的識別資訊，每行一個「name: value」，加 --json 時輸出一個 JSON 物件</translation>
    </message>
    <message>
        <source>add the fixed-IP device at this address</source>
        <translation>新增這個位址上的固定IP裝置</translation>
    </message>
    <message>
        <source>find a device and add it to the catalogue, with the same checks as the add-device dialog</source>
        <translation>搜尋裝置並把它加入裝置清單，檢查與「新增裝置」對話方塊相同</translation>
    </message>
    <message>
        <source>ask every device first and add its state</source>
        <translation>先詢問每臺裝置，並列出它的狀態</translation>
    </message>
    <message>
        <source>list the catalogue: display label, address and type, tab-separated, one device a line; --probe asks every device first and adds its state (online, offline, or other-device when another device answers at its address) as a fourth column; --json prints {version, devices: [{name, ucode, fixed_ip, ip, type, type_name, state}]}</source>
        <translation>列出裝置清單：顯示名稱、位址和類型，以定位字元分隔，每行一臺裝置；--probe 先詢問每臺裝置，並在第四欄列出它的狀態（online、offline，或者這個位址上回應的是另一臺裝置時為 other-device）；--json 輸出 {version, devices: [{name, ucode, fixed_ip, ip, type, type_name, state}]}</translation>
    </message>
    <message>
        <source>only this device: an address, a catalogue name or a U-code</source>
        <translation>只列這臺裝置：位址、裝置清單中的名稱或U碼</translation>
    </message>
    <message>
        <source>only from this day on</source>
        <translation>只列這一天及以後的記錄</translation>
    </message>
    <message>
        <source>only what failed</source>
        <translation>只列失敗的操作</translation>
    </message>
    <message>
        <source>list nothing: remove the records older than DAYS days now</source>
        <translation>不列出記錄：立即刪除早於 DAYS 天的記錄</translation>
    </message>
    <message>
        <source>list the transfer journal, oldest first: every upload, download, deletion, rename, new folder, empty file, mode, re-plug, format, firmware update, comparison, edit and sync action of this user, cancelled transfers too, with its result</source>
        <translation>列出傳輸記錄，最早的在前：這個使用者的每一次上傳、下載、刪除、重新命名、新增資料夾、新增空檔案、隨身碟模式、模擬插拔、格式化、韌體升級、比較、編輯和同步操作，包括被取消的傳輸，以及各自的結果</translation>
    </message>
    <message>
        <source>list the folders inside as well, each entry named by its path below PATH (&quot;SUB/O1234&quot;)</source>
        <translation>連同其中的資料夾一起列出，每個項目以它在 PATH 下的路徑命名（「SUB/O1234」）</translation>
    </message>
    <message>
        <source>list a device folder, one entry a line: d or f, size in bytes, mtime (- for an entry without a time) and name, separated by tabs, in the device's order; --json prints {version, entries: [{name, dir, size, mtime}]}, mtime null for an entry without a time</source>
        <translation>列出裝置上的資料夾，每行一個項目：d 或 f、以位元組計的大小、mtime（沒有時間的項目為 -）和名稱，以定位字元分隔，按裝置給出的順序；--json 輸出 {version, entries: [{name, dir, size, mtime}]}，沒有時間的項目 mtime 為 null</translation>
    </message>
    <message>
        <source>delete files and folders in one request; a PATH ending in / is a folder (&quot;/NC/OLD/&quot;), any other PATH a file; the root folder / is refused; --json prints {version, files: [{path, size, sha256, result, result_code}]}, every path with the request's result</source>
        <translation>用一個請求刪除檔案和資料夾；以 / 結尾的 PATH 是資料夾（「/NC/OLD/」），其他 PATH 是檔案；拒絕刪除根資料夾 /；--json 輸出 {version, files: [{path, size, sha256, result, result_code}]}，每個路徑都帶有這個請求的結果</translation>
    </message>
    <message>
        <source>rename a file or folder (full paths); refused when NEW exists (whatever its case)</source>
        <translation>重新命名檔案或資料夾（完整路徑）；NEW 已存在（不論大小寫）時拒絕執行</translation>
    </message>
    <message>
        <source>create a folder (a missing trailing / is added)</source>
        <translation>新增資料夾（末尾缺少的 / 會補上）</translation>
    </message>
    <message>
        <source>create an empty file (PATH must not end in /); refused when PATH exists (whatever its case), which is left as it is</source>
        <translation>新增空檔案（PATH 不能以 / 結尾）；PATH 已存在（不論大小寫）時拒絕執行，原有檔案保持不變</translation>
    </message>
    <message>
        <source>set the U-disk mode and print the mode now in force; exits 1 when the device stays in another mode</source>
        <translation>設定隨身碟模式並顯示現在生效的模式；裝置仍處於另一種模式時結束狀態為 1</translation>
    </message>
    <message>
        <source>re-plug even while the disk is in use</source>
        <translation>即使隨身碟正在使用也重新插入</translation>
    </message>
    <message>
        <source>simulate re-plugging the emulated disk; a busy device is only re-plugged with --force</source>
        <translation>模擬隨身碟拔出後重新插入；裝置忙時只有加 --force 才重新插入</translation>
    </message>
    <message>
        <source>usage: velkorctl [-q|--quiet] [-v|--verbose] COMMAND [ARGS...]
       velkorctl help COMMAND | --help | --version</source>
        <translation>用法：velkorctl [-q|--quiet] [-v|--verbose] COMMAND [ARGS...]
      velkorctl help COMMAND | --help | --version</translation>
    </message>
    <message>
        <source>Talks to wireless USB disks on the local network. DEVICE is an IPv4 address, a
catalogue name (or the start of one) or a U-code. Add --help to a command, or
see velkorctl(1), for its options. Every command also takes:
-q, --quiet: no progress and no summaries on success; errors are still printed.
-v, --verbose: log failed exchanges and retries (categories velkor.*) to
standard error; QT_LOGGING_RULES is honoured as well.</source>
        <translation>與區域網路中的無線隨身碟通訊。DEVICE 是 IPv4 位址、裝置清單中的名稱（或名稱的
開頭）或U碼。各命令的選項請在命令後加 --help 檢視，或見 velkorctl(1)。
每個命令還接受：
-q, --quiet：成功時不顯示進度和摘要；錯誤仍會顯示。
-v, --verbose：在標準錯誤上記錄失敗的通訊和重試（類別 velkor.*）；
也遵從 QT_LOGGING_RULES。</translation>
    </message>
    <message>
        <source>commands:</source>
        <translation>命令：</translation>
    </message>
    <message>
        <source>exit status: 0 success, 1 device, network or file failure, 2 usage error,
130 interrupted.</source>
        <translation>結束狀態：0 成功，1 裝置、網路或檔案錯誤，2 用法錯誤，130 被中斷。</translation>
    </message>
    <message>
        <source>read the device file DEVPATH back, hash it and print the journal&apos;s uploads of the same bytes, oldest first: time, PC (host name, or id), action, local path and device (U-code, or address), separated by tabs; when the bytes are a revision of the program library, a line before them names the program and revision and its approval for the device (O1234 r3, approved for K7P by USER; approved for K7P (group LATHES) by USER when a group&apos;s approval holds); exits 0 when a record or a library revision matches, 1 when the copy matches nothing ever sent from this journal nor the library, 2 on a usage error, 3 when the device cannot be reached</source>
        <translation>讀回裝置檔案 DEVPATH，計算它的雜湊值，並列出傳輸記錄中上傳過相同內容的記錄，最早的在前：時間、電腦（主機名或 ID）、操作、本機路徑和裝置（U碼或位址），以定位字元分隔；內容是程式庫中某個版本時，前面先有一行指出程式和版本及其對這台裝置的批准（O1234 r3，由 USER 批准用於 K7P；裝置組的批准有效時為 O1234 r3，由 USER 批准用於 K7P（裝置組 LATHES））；有記錄或程式庫版本相符時結束狀態為 0，這個副本與本傳輸記錄中傳送過的任何內容及程式庫都不相符時為 1，用法錯誤時為 2，無法連線裝置時為 3</translation>
    </message>
    <message>
        <source>work one cycle and exit</source>
        <translation>只同步一輪後退出</translation>
    </message>
    <message>
        <source>print what the first cycle would upload and delete; change nothing (with --json, as one document)</source>
        <translation>列出第一輪會上傳和刪除的檔案；不做任何改動（加 --json 時輸出為一個文件）</translation>
    </message>
    <message>
        <source>fail an upload whose data connection moves nothing for this long (default 30)</source>
        <translation>上傳的資料連線這麼長時間沒有傳輸任何資料時失敗（預設 30）</translation>
    </message>
    <message>
        <source>talk to up to N devices at once, 1 to 64 (default: the setting sync_lanes, else 16)</source>
        <translation>最多同時處理 N 臺裝置，1 到 64（預設：設定 sync_lanes，否則為 16）</translation>
    </message>
    <message>
        <source>delete from the devices the mirror's copies of files the folder no longer has</source>
        <translation>從裝置上刪除資料夾中已不存在的檔案的同步副本</translation>
    </message>
    <message>
        <source>fail rather than delete more than N of a device's files in one cycle (default: the setting sync_max_delete, else more than half of them or more than 20 fail)</source>
        <translation>一輪要刪除一臺裝置上超過 N 個檔案時失敗，不刪除（預設：設定 sync_max_delete，否則超過一半或超過 20 個時失敗）</translation>
    </message>
    <message>
        <source>mirror LOCALDIR onto every fixed-IP device of the catalogue every 10 s, as the sync monitor does, and print the monitor's log; devices are synced side by side, up to N at once (--lanes); an upload whose data connection is silent for SECONDS (default 30) fails; --once works one cycle and exits 1 when a device or a file failed; --dry-run prints, per device, the files the first cycle would upload, replace and delete (and the ones it would refuse to send, and the device files it keeps, with why), changes nothing, and exits 1 when a device could not be listed; nothing is deleted without --delete (the log names what would be); a device file the monitor did not put there is replaced or deleted only in the folder's first cycle on that device ever, and only with --delete; after it only the copies the monitor put there and the device holds as it left them are replaced or deleted: files saved or edited at the machine stay, named in the log, for later runs too; a cycle that would delete too many of a device's files (--max-delete), or whose folder lost its marker file .velkor-sync or its file system (a share no longer mounted), deletes nothing there, lists the files on standard error and exits 1; a file goes out once its writer closed it or its size and time stayed as they are for sync_settle_seconds (default 3), and --once waits for such files first (at most ten settling times); --json prints one document a cycle on standard output (the log then goes to standard error); SIGTERM ends the monitor after the file in hand and exits 0</source>
        <translation>像同步監視那樣，每 10 秒把 LOCALDIR 同步到裝置清單中的每一臺固定IP裝置，並輸出監視的日誌；各裝置並行同步，最多同時 N 臺（--lanes）；上傳的資料連線 SECONDS 秒（預設 30）沒有動靜時失敗；--once 只同步一輪，有裝置或檔案失敗時結束狀態為 1；--dry-run 按裝置列出第一輪會上傳、替換和刪除的檔案（以及會拒絕傳送的檔案和會保留的裝置檔案，並說明原因），不做任何改動，有裝置無法列出時結束狀態為 1；不加 --delete 時不刪除任何檔案（日誌列出會刪除的檔案）；不是監視放到裝置上的檔案，只在這個資料夾在這臺裝置上的第一輪中、並且加了 --delete 時才會被替換或刪除；此後只替換或刪除監視放上去、而且裝置上仍是原樣的副本：在工具機上儲存或改過的檔案保留，日誌中會提到，以後的執行也如此；一輪要刪除一臺裝置上太多檔案（--max-delete），或者資料夾中沒有了標記檔案 .velkor-sync、換了檔案系統（共用資料夾沒有掛載）時，不刪除這臺裝置上的任何檔案，在標準錯誤上列出這些檔案，結束狀態為 1；本機檔案在寫入它的程式關閉它之後，或者大小和時間在 sync_settle_seconds 秒（預設 3）內沒有變化之後才傳送，--once 先等這樣的檔案（最多十個穩定時間）；--json 每輪在標準輸出上輸出一個文件（日誌改到標準錯誤）；收到 SIGTERM 時做完手上的檔案後結束監視，結束狀態為 0</translation>
    </message>
    <message>
        <source>fail a file whose data connection moves nothing for this long (default 30)</source>
        <translation>檔案的資料連線這麼長時間沒有傳輸任何資料時失敗（預設 30）</translation>
    </message>
    <message>
        <source>leave files that already exist at the target alone and list them</source>
        <translation>保留目標位置已有的檔案，並把它們列出</translation>
    </message>
    <message>
        <source>print {version, files: [{path, local_path, size, sha256, result, result_code}]} on standard output instead of the summary; path is the device file's</source>
        <translation>在標準輸出上輸出 {version, files: [{path, local_path, size, sha256, result, result_code}]}，代替摘要；path 是裝置檔案的路徑</translation>
    </message>
    <message>
        <source>make the target's missing folders instead of failing</source>
        <translation>建立目標缺少的資料夾，而不是回報錯誤</translation>
    </message>
    <message>
        <source>download device files and folders (a folder ends in /, &quot;/NC/JOB1/&quot;) into the folder LOCALPATH, folders with everything inside, replacing local files of the same name as cp does (--no-clobber keeps them and lists them as skipped); one device file to a LOCALPATH that is no folder and does not end in / is saved under that name; a missing folder is an error unless --parents makes it; LOCALPATH - writes one device file to standard output as it arrives; a data connection silent for SECONDS (default 30) stalls its file, which is tried once more (two such waits at most); exits 1 and lists the files that failed</source>
        <translation>把裝置上的檔案和資料夾（資料夾以 / 結尾，「/NC/JOB1/」）下載到資料夾 LOCALPATH 中，資料夾連同其中的一切，像 cp 一樣替換同名的本機檔案（--no-clobber 保留它們並列為略過）；只下載一個裝置檔案、而 LOCALPATH 不是資料夾也不以 / 結尾時，以這個名稱儲存；資料夾不存在時回報錯誤，除非 --parents 建立它；LOCALPATH 為 - 時把一個裝置檔案在資料到達時寫到標準輸出；資料連線 SECONDS 秒（預設 30）沒有動靜時這個檔案停滯，會再試一次（最多等兩次）；結束狀態為 1 並列出失敗的檔案</translation>
    </message>
    <message>
        <source>check every file on the device afterwards: size compares its size (the default), content reads it back and compares its SHA-256, none skips the check</source>
        <translation>事後核對裝置上的每個檔案：size 比較大小（預設），content 讀回並比較 SHA-256，none 不核對</translation>
    </message>
    <message>
        <source>the same as --verify none</source>
        <translation>與 --verify none 相同</translation>
    </message>
    <message>
        <source>upload local files and folders into the device folder DEVPATH (&quot;/NC/&quot;), folders with everything inside, replacing device files of the same name (whatever their case) as cp does (--no-clobber keeps them and lists them as skipped), then check every file on the device (--verify); the check waits up to SECONDS for a device still writing; one local file to a DEVPATH that is no folder and does not end in / is saved under that name (&quot;/NC/O1234&quot;); a missing folder is an error unless --parents makes it; LOCALPATH - reads standard input into the device file DEVPATH; a data connection silent for SECONDS (default 30) stalls its file, which is tried once more (two such waits at most); exits 1 and lists the files that failed</source>
        <translation>把本機檔案和資料夾上傳到裝置資料夾 DEVPATH（「/NC/」）中，資料夾連同其中的一切，像 cp 一樣替換同名的裝置檔案（不論大小寫；--no-clobber 保留它們並列為略過），然後核對裝置上的每個檔案（--verify）；核對時最多等 SECONDS 秒，讓仍在寫入的裝置寫完；只上傳一個本機檔案、而 DEVPATH 不是資料夾也不以 / 結尾時，以這個名稱儲存（「/NC/O1234」）；資料夾不存在時回報錯誤，除非 --parents 建立它；LOCALPATH 為 - 時把標準輸入讀進裝置檔案 DEVPATH；資料連線 SECONDS 秒（預設 30）沒有動靜時這個檔案停滯，會再試一次（最多等兩次）；結束狀態為 1 並列出失敗的檔案</translation>
    </message>
    <message>
        <source>add, collect: the revisions&apos; comment</source>
        <translation>add、collect：版本的說明</translation>
    </message>
    <message>
        <source>approve: the device folder the program belongs in (/)</source>
        <translation>approve：程式在裝置上所在的資料夾（/）</translation>
    </message>
    <message>
        <source>the program library of this PC. add: each file becomes a revision of the program of its name (names compare without regard to case); prints NAME rN SHA256-PREFIX a line, and bytes equal to the latest revision add nothing. collect: each device file becomes a revision collected from the catalogued device, as add prints it; exits 3 when the device cannot be reached; a revision collected from a machine waits for review. pending: the revisions waiting for review, one line each: NAME, rN, DEVICE and TIME, tab-separated; --json prints {version, pending: [{name, revision, device, time, sha256, size, comment, approved_rev}]} (approved_rev: the revision approved for that device, null when none). review: approve a pending revision with --approve for its machine (or for the DEVICEs or @GROUPs given), or set it aside with --set-aside; it stays in the library either way. log: the program&apos;s revisions, newest first, then its approvals and withdrawals; --json prints {version, name, revisions, approvals, approved}. diff: a unified diff of two revisions (of REV and the latest one when only one is given); exits 0 when they are the same, 1 when they differ, 2 on trouble. approve: approve revision REV (r3 or 3) for catalogued devices, in the folder DEVPATH there; a device holds one approved revision of a program. A DEVICE of @GROUP names a group of devices: its approval covers the members it has then and later; a device&apos;s own approval wins over its group&apos;s, and of two groups&apos; approvals the later wins. withdraw: withdraw the program&apos;s approval for the devices (or @GROUP); the history keeps both. group: with devices, adds them to the group (made when new); with a group alone, lists its members; with nothing, lists the groups. ungroup: takes the devices out of the group. status: what the devices (those with approvals, when none are given) hold of their approved programs, one line each: DEVICE, NAME, STATE (current, outdated, modified, missing, or unknown for a file the library does not know) and the revision the device holds, tab-separated; --json prints {version, devices: [{device, ucode, programs: [{name, state, approved_rev, device_rev, group}]}]} (group: the group whose approval holds, null for the device&apos;s own); @GROUP names its members; exits 0 when every program is current, 1 when one is not, 3 when a device cannot be reached. release: send the approved revisions the devices miss or hold in an earlier revision (read back and journalled), by the same approvals as status (@GROUP names its members), after showing the plan and asking on a terminal (--yes: without asking; refused when not on a terminal); a copy changed at the machine is kept unless --replace-modified names it (and then collected into the library first, waiting for review, and kept when that fails), files the library does not know are never touched, and a file that changed on the device since the plan was made is kept and named; --json prints {version, devices: [{device, ucode, plan: [{name, path, state, step, approved_rev, device_rev}], results: [{name, revision, path, result, text}]}]}; exits 0 when every program is current afterwards, 1 when one is not, 3 when a device cannot be reached. serve: answers the programs requested at the machines&apos; controls and collects the copies changed there, for the devices with approvals (or those given), visiting each every --interval seconds until SIGTERM or Ctrl-C: a request is a file named as the setting request_program says (O9999; patterns with *, comma-separated) whose first comment names a program, (REQ O1234), (REQ PART-A.NC) or (PRG=1234) (the setting request_forms); the approved revision is sent to the approval&apos;s folder, read back, and the request replaced by the answer, (SENT O1234 R3 2026-12-14 14:05), (NOT APPROVED O1234 FOR THIS MACHINE), (UNKNOWN PROGRAM O1234) or (FAILED O1234 ...); one service serves a request however many watch the device; a copy changed at the machine that no revision holds is collected as a revision; prints DEVICE and what happened, tab-separated, a line each; exits 0 when stopped by SIGTERM or after --once, 3 when a device whose address the router hands out cannot be found at the start, or with --once when a device could not be reached</source>
        <translation>本電腦的程式庫。add：每個檔案成為與其名稱相同的程式的一個新版本（名稱比較不區分大小寫）；每行輸出 NAME rN SHA256-PREFIX，與最新版本相同的內容不會新增。collect：每個裝置檔案成為從裝置列表中的裝置收集的版本，輸出同 add；無法連線裝置時結束狀態為 3；從機床收回的版本待審核。pending：待審核的版本，每行一個：NAME、rN、DEVICE 和 TIME，以定位字元分隔；--json 輸出 {version, pending: [{name, revision, device, time, sha256, size, comment, approved_rev}]}（approved_rev：批准給該裝置的版本，沒有時為 null）。review：用 --approve 為其機床（或為給出的 DEVICE 或 @GROUP）批准待審核的版本，或用 --set-aside 擱置它；兩種情況下它都留在程式庫中。log：程式的各個版本，最新的在前，然後是批准和撤銷批准的記錄；--json 輸出 {version, name, revisions, approvals, approved}。diff：兩個版本的統一格式差異（只給出一個版本時與最新版本比較）；相同時結束狀態為 0，不同時為 1，出錯時為 2。approve：把版本 REV（r3 或 3）批准用於裝置列表中的裝置，放在其資料夾 DEVPATH 中；一台裝置對一個程式只有一個批准版本。寫作 @GROUP 的 DEVICE 是一個裝置組：其批准適用於組中現在和以後加入的裝置；裝置自己的批准優先於其所在組的批准，兩個組的批准以較晚者為準。withdraw：撤銷程式對這些裝置（或 @GROUP）的批准；歷史記錄兩者都保留。group：給出裝置時把它們加入裝置組（不存在時建立）；只給出組名時列出其成員；不帶參數時列出所有裝置組。ungroup：把裝置移出裝置組。status：這些裝置（未給出時為有批准的裝置）上批准程式的情況，每行一個：DEVICE、NAME、STATE（current、outdated、modified、missing，程式庫不知道的檔案為 unknown）和裝置上的版本，以製表符分隔；--json 輸出 {version, devices: [{device, ucode, programs: [{name, state, approved_rev, device_rev, group}]}]}（group：批准所來自的裝置組，裝置自己的批准為 null）；@GROUP 表示該組的成員；所有程式都是 current 時結束狀態為 0，有不是的為 1，無法連線裝置時為 3。release：按與 status 相同的批准（@GROUP 指其成員），把批准的版本傳送到裝置上缺少的或版本較舊的地方（讀回核對並記入傳輸記錄），先顯示計畫並在終端機上詢問（--yes：不詢問；不在終端機上時拒絕）；在機床上修改過的副本會保留，除非 --replace-modified 指名它（那時先把它收回到程式庫中待審核，收回失敗則保留）；程式庫不知道的檔案從不改動；計畫之後在裝置上有變動的檔案會保留並指名；--json 輸出 {version, devices: [{device, ucode, plan: [{name, path, state, step, approved_rev, device_rev}], results: [{name, revision, path, result, text}]}]}；之後所有程式都是 current 時結束狀態為 0，有不是的為 1，無法連線裝置時為 3。serve：回覆機床控制器上請求的程式，並收回機床上修改的程式，服務有批准的裝置（或給出的裝置），每隔 --interval 秒存取每台裝置，直到 SIGTERM 或 Ctrl-C：請求是按設定 request_program 命名的檔案（O9999；可用 * 的模式，以逗號分隔），其第一個註解指明程式：(REQ O1234)、(REQ PART-A.NC) 或 (PRG=1234)（設定 request_forms）；批准的版本傳送到批准的資料夾並讀回核對，請求檔案被回覆取代：(SENT O1234 R3 2026-12-14 14:05)、(NOT APPROVED O1234 FOR THIS MACHINE)、(UNKNOWN PROGRAM O1234) 或 (FAILED O1234 ...)；無論幾個服務監視同一台裝置，一個請求只處理一次；機床上修改、沒有任何版本與之相同的程式被收回為一個版本；每件事輸出一行：裝置和經過，以定位字元分隔；被 SIGTERM 停止或 --once 完成時結束狀態為 0，開始時找不到由路由器分配位址的裝置、或加 --once 時有裝置無法連線時為 3</translation>
    </message>
    <message>
        <source>confirm by name that the kept file PATH in the root of DEVICE (its code or address) may be replaced, or with --delete deleted, while it stays as the device lists it now; stored for later runs; may be given more than once</source>
        <translation>按名稱確認：裝置 DEVICE（U碼或地址）根目錄中保留的檔案 PATH 可以被替換（加 --delete 時可以刪除），只要它仍如裝置現在所列；確認會保存給之後的執行；可以給出多次</translation>
    </message>
    <message>
        <source>release: print the plan, send nothing</source>
        <translation>release：只顯示計畫，不傳送</translation>
    </message>
    <message>
        <source>release: send as planned without asking</source>
        <translation>release：依計畫傳送，不詢問</translation>
    </message>
    <message>
        <source>release: confirm by name that the copy DEVPATH changed at the machine DEVICE may be replaced by the approved revision, while the device still holds it as the plan shows it; may be given more than once</source>
        <translation>release：依名稱確認裝置 DEVICE 上在機床上修改過的 DEVPATH 可以用批准的版本替換（只要裝置上的它仍與計畫所示一致）；可多次給出</translation>
    </message>
    <message>
        <source>review: approve the revision for its machine, or for the DEVICEs given</source>
        <translation>review：為其機床批准該版本，或為給出的 DEVICE 批准</translation>
    </message>
    <message>
        <source>review: set the revision aside, approved nowhere</source>
        <translation>review：擱置該版本，不批准用於任何裝置</translation>
    </message>
</context>
<context>
    <name>DbCommands</name>
    <message>
        <source>设置“database”</source>
        <translation>設定「database」</translation>
    </message>
    <message>
        <source>数据库：%1（工厂数据库，来自%2）</source>
        <translation>資料庫：%1（工廠資料庫，來自%2）</translation>
    </message>
    <message>
        <source>服务器：有应答，PostgreSQL %1，数据库结构版本 %2</source>
        <translation>伺服器：有回應，PostgreSQL %1，資料庫結構版本 %2</translation>
    </message>
    <message>
        <source>服务器：%1：%2</source>
        <translation>伺服器：%1：%2</translation>
    </message>
    <message>
        <source>设备列表：工厂数据库是新的或已被替换；本电脑列出上次读取的副本（velkorctl db restore 把它恢复到工厂数据库）</source>
        <translation>設備清單：工廠資料庫是新的或已被替換；本電腦列出上次讀取的副本（velkorctl db restore 把它還原到工廠資料庫）</translation>
    </message>
    <message>
        <source>待发送：%1 条传输记录在 %2 中等待</source>
        <translation>待傳送：%1 筆傳輸紀錄在 %2 中等待</translation>
    </message>
    <message>
        <source>待发送：%1 条传输记录等待另一个工厂数据库</source>
        <translation>待傳送：%1 筆傳輸紀錄等待另一個工廠資料庫</translation>
    </message>
    <message>
        <source>待发送：%1 条传输记录被服务器拒绝，已另行保存</source>
        <translation>待傳送：%1 筆傳輸紀錄被伺服器拒絕，已另行保存</translation>
    </message>
    <message>
        <source>数据库：本电脑上的文件</source>
        <translation>資料庫：本電腦上的檔案</translation>
    </message>
    <message>
        <source>设备列表：%1</source>
        <translation>設備清單：%1</translation>
    </message>
    <message>
        <source>传输记录：%1</source>
        <translation>傳輸紀錄：%1</translation>
    </message>
    <message>
        <source>不是连接地址：%1</source>
        <translation>不是連線位址：%1</translation>
    </message>
    <message>
        <source>仍有 %1 条传输记录等待发送到工厂数据库；本电脑再次使用它时会发送</source>
        <translation>仍有 %1 筆傳輸紀錄等待傳送到工廠資料庫；本電腦再次使用它時會傳送</translation>
    </message>
    <message>
        <source>已设置 VELKOR_DATABASE，设置期间以它为准</source>
        <translation>已設定 VELKOR_DATABASE，設定期間以它為準</translation>
    </message>
    <message>
        <source>数据库：%1</source>
        <translation>資料庫：%1</translation>
    </message>
    <message>
        <source>未设置工厂数据库：请运行 velkorctl db use URI，或设置 VELKOR_DATABASE</source>
        <translation>未設定工廠資料庫：請執行 velkorctl db use URI，或設定 VELKOR_DATABASE</translation>
    </message>
    <message>
        <source>已从本电脑上次读取的副本恢复到 %1：%2 台设备，%3 个快捷方式（原有内容保持不变）</source>
        <translation>已從本電腦上次讀取的副本還原到 %1：%2 台設備，%3 個捷徑（原有內容保持不變）</translation>
    </message>
    <message>
        <source>已复制到 %1：%2 台设备，%3 个快捷方式，%4 条传输记录，%5 个同步路径（原有内容保持不变）</source>
        <translation>已複製到 %1：%2 台設備，%3 個捷徑，%4 筆傳輸紀錄，%5 個同步路徑（原有內容保持不變）</translation>
    </message>
    <message>
        <source>%1 %2：%3</source>
        <translation>%1 %2：%3</translation>
    </message>
</context>
<context>
    <name>DeviceIdentity</name>
    <message>
        <source>%1（U码 %2）</source>
        <translation>%1（U碼 %2）</translation>
    </message>
    <message>
        <source>%1（U码 %2，地址 %3）</source>
        <translation>%1（U碼 %2，位址 %3）</translation>
    </message>
    <message>
        <source>设备：%1</source>
        <translation>裝置：%1</translation>
    </message>
</context>
<context>
    <name>DeviceProber</name>
    <message>
        <source>在%1秒内没有应答。</source>
        <translation>在%1秒內沒有回應。</translation>
    </message>
</context>
<context>
    <name>DeviceProgramStatusTexts</name>
    <message>
        <source>已是批准版本</source>
        <translation>已是批准版本</translation>
    </message>
    <message>
        <source>版本较旧</source>
        <translation>版本較舊</translation>
    </message>
    <message>
        <source>机床上已修改</source>
        <translation>機床上已修改</translation>
    </message>
    <message>
        <source>缺少</source>
        <translation>缺少</translation>
    </message>
    <message>
        <source>不在程序库中</source>
        <translation>不在程式庫中</translation>
    </message>
</context>
<context>
    <name>DeviceStatus</name>
    <message>
        <source>在线</source>
        <translation>線上</translation>
    </message>
    <message>
        <source>离线</source>
        <translation>離線</translation>
    </message>
    <message>
        <source>另一台设备</source>
        <translation>另一台裝置</translation>
    </message>
    <message>
        <source>未知</source>
        <translation>未知</translation>
    </message>
    <message>
        <source>从未</source>
        <translation>從未</translation>
    </message>
    <message>
        <source>状态：%1
地址：%2
U码：%3
最后在线：%4</source>
        <translation>狀態：%1
位址：%2
U碼：%3
最後上線：%4</translation>
    </message>
    <message>
        <source>
最后错误：%1</source>
        <translation>
最後錯誤：%1</translation>
    </message>
</context>
<context>
    <name>DiscoveryCommands</name>
    <message>
        <source>--timeout %1 按毫秒读取；--timeout 现在以秒为单位（--timeout %2）</source>
        <translation>--timeout %1 以毫秒讀取；--timeout 現在以秒為單位（--timeout %2）</translation>
    </message>
    <message>
        <source>不是 U码</source>
        <translation>不是 U碼</translation>
    </message>
    <message>
        <source>工厂数据库是新的或已被替换；列出的是本电脑上次读取的设备列表副本（velkorctl db restore 把它恢复到工厂数据库）</source>
        <translation>工廠資料庫是新的或已被替換；列出的是本電腦上次讀取的設備清單副本（velkorctl db restore 把它恢復到工廠資料庫）</translation>
    </message>
    <message>
        <source>无法连接工厂数据库；列出的是本电脑上次读取的设备列表副本</source>
        <translation>無法連線工廠資料庫；列出的是本電腦上次讀取的設備清單副本</translation>
    </message>
</context>
<context>
    <name>FileListModel</name>
    <message>
        <source>名称</source>
        <translation>名稱</translation>
    </message>
    <message>
        <source>大小</source>
        <translation>大小</translation>
    </message>
    <message>
        <source>修改时间</source>
        <translation>修改時間</translation>
    </message>
    <message>
        <source>程序库</source>
        <translation>程式庫</translation>
    </message>
</context>
<context>
    <name>FileToolsService</name>
    <message>
        <source>无法打开编辑器。请在 工具 → 设置… → 编辑器 中选择编辑器。本地副本：%1</source>
        <translation>無法開啟編輯器。請在 工具 → 設定… → 編輯器 中選擇編輯器。本機副本：%1</translation>
    </message>
</context>
<context>
    <name>JournalCommands</name>
    <message>
        <source>已删除 %1 条早于 %2 天的记录</source>
        <translation>已刪除 %1 筆早於 %2 天的紀錄</translation>
    </message>
    <message>
        <source>DAYS 应是正整数（天数）</source>
        <translation>DAYS 應是正整數（天數）</translation>
    </message>
    <message>
        <source>多余的参数</source>
        <translation>多餘的參數</translation>
    </message>
    <message>
        <source>--prune 不能与其它选项一起使用</source>
        <translation>--prune 不能與其他選項一起使用</translation>
    </message>
    <message>
        <source>不是日期（YYYY-MM-DD）</source>
        <translation>不是日期（YYYY-MM-DD）</translation>
    </message>
</context>
<context>
    <name>JournalModel</name>
    <message>
        <source>成功</source>
        <translation>成功</translation>
    </message>
    <message>
        <source>时间</source>
        <translation>時間</translation>
    </message>
    <message>
        <source>设备</source>
        <translation>裝置</translation>
    </message>
    <message>
        <source>地址</source>
        <translation>位址</translation>
    </message>
    <message>
        <source>操作</source>
        <translation>操作</translation>
    </message>
    <message>
        <source>设备路径</source>
        <translation>裝置路徑</translation>
    </message>
    <message>
        <source>本地路径</source>
        <translation>本機路徑</translation>
    </message>
    <message>
        <source>大小(字节)</source>
        <translation>大小(位元組)</translation>
    </message>
    <message>
        <source>结果</source>
        <translation>結果</translation>
    </message>
    <message>
        <source>用时(秒)</source>
        <translation>耗時(秒)</translation>
    </message>
    <message>
        <source>校验</source>
        <translation>驗證</translation>
    </message>
    <message>
        <source>成功：%1</source>
        <translation>成功：%1</translation>
    </message>
    <message>
        <source>电脑</source>
        <translation>電腦</translation>
    </message>
</context>
<context>
    <name>JournalRecord</name>
    <message>
        <source>上传</source>
        <translation>上傳</translation>
    </message>
    <message>
        <source>下载</source>
        <translation>下載</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>刪除</translation>
    </message>
    <message>
        <source>重命名</source>
        <translation>重新命名</translation>
    </message>
    <message>
        <source>新建文件夹</source>
        <translation>新增資料夾</translation>
    </message>
    <message>
        <source>格式化</source>
        <translation>格式化</translation>
    </message>
    <message>
        <source>固件升级</source>
        <translation>韌體升級</translation>
    </message>
    <message>
        <source>同步上传</source>
        <translation>同步上傳</translation>
    </message>
    <message>
        <source>同步删除</source>
        <translation>同步刪除</translation>
    </message>
    <message>
        <source>大小一致</source>
        <translation>大小一致</translation>
    </message>
    <message>
        <source>大小不符</source>
        <translation>大小不符</translation>
    </message>
    <message>
        <source>未校验</source>
        <translation>未驗證</translation>
    </message>
    <message>
        <source>编辑上传</source>
        <translation>編輯後上傳</translation>
    </message>
    <message>
        <source>比较</source>
        <translation>比較</translation>
    </message>
    <message>
        <source>内容一致</source>
        <translation>內容一致</translation>
    </message>
    <message>
        <source>内容不符</source>
        <translation>內容不符</translation>
    </message>
    <message>
        <source>被其它传输改写</source>
        <translation>被其他傳輸改寫</translation>
    </message>
    <message>
        <source>新建空文件</source>
        <translation>新增空檔案</translation>
    </message>
    <message>
        <source>设置U盘模式</source>
        <translation>設定隨身碟模式</translation>
    </message>
    <message>
        <source>模拟插拔</source>
        <translation>模擬插拔</translation>
    </message>
</context>
<context>
    <name>LibraryApprovalTexts</name>
    <message>
        <source>批准</source>
        <translation>批准</translation>
    </message>
    <message>
        <source>撤销批准</source>
        <translation>撤銷批准</translation>
    </message>
    <message>
        <source>设备文件夹以 / 开头</source>
        <translation>裝置資料夾以 / 開頭</translation>
    </message>
    <message>
        <source>组名为 1 到 %1 个字符</source>
        <translation>組名為 1 到 %1 個字元</translation>
    </message>
    <message>
        <source>组名不含控制字符和 @</source>
        <translation>組名不含控制字元和 @</translation>
    </message>
</context>
<context>
    <name>LibraryCommands</name>
    <message>
        <source>应是 1 到 86400 之间的秒数</source>
        <translation>應是 1 到 86400 之間的秒數</translation>
    </message>
    <message>
        <source>没有设备有批准的程序</source>
        <translation>沒有裝置有批准的程式</translation>
    </message>
    <message>
        <source>此子命令不接受该选项</source>
        <translation>此子命令不接受該選項</translation>
    </message>
    <message>
        <source>与最新版本 %1 相同，未添加</source>
        <translation>與最新版本 %1 相同，未新增</translation>
    </message>
    <message>
        <source>不是版本（r3 或 3）</source>
        <translation>不是版本（r3 或 3）</translation>
    </message>
    <message>
        <source>不在设备列表中</source>
        <translation>不在裝置列表中</translation>
    </message>
    <message>
        <source>%1 %2 已批准用于 %3（%4）</source>
        <translation>%1 %2 已批准用於 %3（%4）</translation>
    </message>
    <message>
        <source>%1 %2 已是 %3 的批准版本，未作更改</source>
        <translation>%1 %2 已是 %3 的批准版本，未作更改</translation>
    </message>
    <message>
        <source>%1 已撤销对 %2 的批准</source>
        <translation>%1 已撤銷對 %2 的批准</translation>
    </message>
    <message>
        <source>不是 library 的子命令</source>
        <translation>不是 library 的子命令</translation>
    </message>
    <message>
        <source>无法连接设备</source>
        <translation>無法連線裝置</translation>
    </message>
    <message>
        <source>无法确认设备</source>
        <translation>無法確認裝置</translation>
    </message>
    <message>
        <source>  要替换它请加上 --replace-modified %1:%2</source>
        <translation>  要替換它請加上 --replace-modified %1:%2</translation>
    </message>
    <message>
        <source>要按上面的计划发送 %1 个文件吗？[y/N] </source>
        <translation>要依上面的計畫傳送 %1 個檔案嗎？[y/N] </translation>
    </message>
    <message>
        <source>是</source>
        <translation>是</translation>
    </message>
    <message>
        <source>%1/%2 正在发送 %3</source>
        <translation>%1/%2 正在傳送 %3</translation>
    </message>
    <message>
        <source>试运行不发送，不能同时使用</source>
        <translation>試執行不傳送，不能同時使用</translation>
    </message>
    <message>
        <source>应是 设备:设备路径，例如 K7P:/O1234</source>
        <translation>應是 裝置:裝置路徑，例如 K7P:/O1234</translation>
    </message>
    <message>
        <source>这台设备不在要发布的设备中</source>
        <translation>這台裝置不在要發佈的裝置中</translation>
    </message>
    <message>
        <source>不在终端上，无法询问；确认计划后请加上 --yes （先用 --dry-run 查看计划）</source>
        <translation>不在終端機上，無法詢問；確認計畫後請加上 --yes （先用 --dry-run 檢視計畫）</translation>
    </message>
    <message>
        <source>设备上没有这个在机床上修改过的程序</source>
        <translation>裝置上沒有這個在機床上修改過的程式</translation>
    </message>
    <message>
        <source>没有要发送的文件</source>
        <translation>沒有要傳送的檔案</translation>
    </message>
    <message>
        <source>未发送任何文件</source>
        <translation>未傳送任何檔案</translation>
    </message>
    <message>
        <source>加 --json 时不能询问：请加上 --yes 或 --dry-run</source>
        <translation>加 --json 時不能詢問：請加上 --yes 或 --dry-run</translation>
    </message>
    <message>
        <source>设备组 %1：%2 台设备加入</source>
        <translation>裝置組 %1：%2 台裝置加入</translation>
    </message>
    <message>
        <source>不在设备组 %1 中</source>
        <translation>不在裝置組 %1 中</translation>
    </message>
    <message>
        <source>设备组 %1：%2 台设备移出</source>
        <translation>裝置組 %1：%2 台裝置移出</translation>
    </message>
    <message>
        <source>请给出 --approve 或 --set-aside 之一</source>
        <translation>請給出 --approve 或 --set-aside 之一</translation>
    </message>
    <message>
        <source>%1 %2 已搁置，仍在程序库中</source>
        <translation>%1 %2 已擱置，仍在程式庫中</translation>
    </message>
    <message>
        <source>与已有版本 %1 相同，未添加</source>
        <translation>與已有版本 %1 相同，未新增</translation>
    </message>
</context>
<context>
    <name>LibraryRevisionTexts</name>
    <message>
        <source>添加的文件</source>
        <translation>新增的檔案</translation>
    </message>
    <message>
        <source>编辑</source>
        <translation>編輯</translation>
    </message>
    <message>
        <source>从机床收回</source>
        <translation>從機床收回</translation>
    </message>
    <message>
        <source>从机床收回 %1</source>
        <translation>從機床收回 %1</translation>
    </message>
    <message>
        <source>待审核</source>
        <translation>待審核</translation>
    </message>
    <message>
        <source>已搁置</source>
        <translation>已擱置</translation>
    </message>
    <message>
        <source>已批准</source>
        <translation>已批准</translation>
    </message>
    <message>
        <source>%1（%2）</source>
        <translation>%1（%2）</translation>
    </message>
</context>
<context>
    <name>LibraryTexts</name>
    <message>
        <source>不是可用的程序名称：%1</source>
        <translation>不是可用的程式名稱：%1</translation>
    </message>
    <message>
        <source>程序库中没有程序 %1</source>
        <translation>程式庫中沒有程式 %1</translation>
    </message>
    <message>
        <source>程序 %1 没有版本 %2</source>
        <translation>程式 %1 沒有版本 %2</translation>
    </message>
    <message>
        <source>程序 %1 没有批准给设备 %2 的版本</source>
        <translation>程式 %1 沒有批准給裝置 %2 的版本</translation>
    </message>
    <message>
        <source>无法读取文件 %1：%2</source>
        <translation>無法讀取檔案 %1：%2</translation>
    </message>
    <message>
        <source>文件 %1 在读取期间被修改，未加入程序库；请重试</source>
        <translation>檔案 %1 在讀取期間被修改，未加入程式庫；請重試</translation>
    </message>
    <message>
        <source>文件 %1 超过 256 MiB，程序库不收录</source>
        <translation>檔案 %1 超過 256 MiB，程式庫不收錄</translation>
    </message>
    <message>
        <source>无法写入程序库 %1：%2</source>
        <translation>無法寫入程式庫 %1：%2</translation>
    </message>
    <message>
        <source>程序 %1 版本 %2 的内容已损坏（SHA-256 不符）</source>
        <translation>程式 %1 版本 %2 的內容已損壞（SHA-256 不符）</translation>
    </message>
    <message>
        <source>程序库数据库出错：%1</source>
        <translation>程式庫資料庫出錯：%1</translation>
    </message>
    <message>
        <source>程序库文件 %1 的结构版本是 %2，比本程序的 %3 新：它保持原样；请在这台电脑上更新 Velkor Nav</source>
        <translation>程式庫檔案 %1 的結構版本是 %2，比本程式的 %3 新：它保持原樣；請在這台電腦上更新 Velkor Nav</translation>
    </message>
    <message>
        <source>程序库文件 %1 被另一个程序占用，请稍后重试</source>
        <translation>程式庫檔案 %1 被另一個程式佔用，請稍後重試</translation>
    </message>
    <message>
        <source>程序库在工厂数据库 %1 中，现在无法使用：%2；什么也没有更改</source>
        <translation>程式庫在工廠資料庫 %1 中，現在無法使用：%2；什麼也沒有變更</translation>
    </message>
    <message>
        <source>不是可用的设备文件夹 %1：%2</source>
        <translation>不是可用的裝置資料夾 %1：%2</translation>
    </message>
    <message>
        <source>不是可用的设备组名称 %1：%2</source>
        <translation>不是可用的裝置組名稱 %1：%2</translation>
    </message>
    <message>
        <source>没有设备组 %1</source>
        <translation>沒有裝置組 %1</translation>
    </message>
    <message>
        <source>程序 %1 对设备 %2 的批准来自设备组 %3：请撤销该组的批准，或将设备移出该组</source>
        <translation>程式 %1 對裝置 %2 的批准來自裝置組 %3：請撤銷該組的批准，或將裝置移出該組</translation>
    </message>
    <message>
        <source>程序 %1 的版本 %2 不在待审核中</source>
        <translation>程式 %1 的版本 %2 不在待審核中</translation>
    </message>
</context>
<context>
    <name>LinkCommands</name>
    <message>
        <source>设备仍处于模式 %1</source>
        <translation>裝置仍處於模式 %1</translation>
    </message>
    <message>
        <source>要删除文件夹，请在路径末尾加 /：%1/</source>
        <translation>要刪除資料夾，請在路徑末尾加 /：%1/</translation>
    </message>
    <message>
        <source>要删除文件，请去掉路径末尾的 /。</source>
        <translation>要刪除檔案，請去掉路徑末尾的 /。</translation>
    </message>
    <message>
        <source>%1；U盘正在使用，加 --force 仍会重新插入</source>
        <translation>%1；隨身碟正在使用，加 --force 仍會重新插入</translation>
    </message>
    <message>
        <source>不会删除设备的根文件夹；请给出其中要删除的条目</source>
        <translation>不會刪除設備的根資料夾；請給出其中要刪除的項目</translation>
    </message>
    <message>
        <source>根文件夹不能改名</source>
        <translation>根資料夾不能改名</translation>
    </message>
    <message>
        <source>文件夹不能移到它自己里面</source>
        <translation>資料夾不能移到它自己裡面</translation>
    </message>
    <message>
        <source>模式应是 1、0 或 -1</source>
        <translation>模式應是 1、0 或 -1</translation>
    </message>
</context>
<context>
    <name>MachineCopyCollector</name>
    <message>
        <source>从 %1 收集</source>
        <translation>從 %1 收集</translation>
    </message>
    <message>
        <source>设备上没有这个文件</source>
        <translation>裝置上沒有這個檔案</translation>
    </message>
    <message>
        <source>是文件夹，不是文件</source>
        <translation>是資料夾，不是檔案</translation>
    </message>
    <message>
        <source>已添加 %1</source>
        <translation>已新增 %1</translation>
    </message>
    <message>
        <source>%1 与最新版本 %2 相同，未添加</source>
        <translation>%1 與最新版本 %2 相同，未新增</translation>
    </message>
    <message>
        <source>%1 与已有版本 %2 相同，未添加</source>
        <translation>%1 與已有版本 %2 相同，未新增</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Velkor Nav v0.9d</source>
        <translation>Velkor Nav v0.9d</translation>
    </message>
    <message>
        <source>工具(&amp;T)</source>
        <translation>工具(&amp;T)</translation>
    </message>
    <message>
        <source>帮助(&amp;H)</source>
        <translation>說明(&amp;H)</translation>
    </message>
    <message>
        <source>快捷工具栏</source>
        <translation>快速工具列</translation>
    </message>
    <message>
        <source>添加设备</source>
        <translation>新增裝置</translation>
    </message>
    <message>
        <source>设备组网</source>
        <translation>裝置連網</translation>
    </message>
    <message>
        <source>关于</source>
        <translation>關於</translation>
    </message>
    <message>
        <source>Splitter</source>
        <translation>Splitter</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>確認</translation>
    </message>
    <message>
        <source>确定要删除 *所有* 设备与快捷方式吗？</source>
        <translation>確定要刪除 *所有* 裝置與捷徑嗎？</translation>
    </message>
    <message>
        <source>确定要清空所有快捷方式吗？</source>
        <translation>確定要清空所有捷徑嗎？</translation>
    </message>
    <message>
        <source>发送到设备</source>
        <translation>傳送到裝置</translation>
    </message>
    <message>
        <source>错误</source>
        <translation>錯誤</translation>
    </message>
    <message>
        <source>删除失败，请重试。</source>
        <translation>刪除失敗，請重試。</translation>
    </message>
    <message>
        <source>下面的工作还没有完成：
%1

关闭会停止它们；没有传完的文件在传输记录中记为“已取消”。</source>
        <translation>下面的工作還沒有完成：
%1

關閉會停止它們；沒有傳完的檔案在傳輸記錄中記為「已取消」。</translation>
    </message>
    <message>
        <source>停止并关闭</source>
        <translation>停止並關閉</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>“%1”正在传输文件</source>
        <translation>「%1」正在傳輸檔案</translation>
    </message>
    <message>
        <source>同步监视正在运行</source>
        <translation>同步監視正在執行</translation>
    </message>
    <message>
        <source>编辑的文件 %1 正在传输（修改会保留，下次启动时可以再上传）</source>
        <translation>編輯的檔案 %1 正在傳輸（修改會保留，下次啟動時可以再上傳）</translation>
    </message>
    <message>
        <source>清空设备列表(&amp;C)</source>
        <translation>清空裝置列表(&amp;C)</translation>
    </message>
    <message>
        <source>添加设备(&amp;A)</source>
        <translation>新增裝置(&amp;A)</translation>
    </message>
    <message>
        <source>设备组网(&amp;N)</source>
        <translation>裝置連網(&amp;N)</translation>
    </message>
    <message>
        <source>升级最新软件(&amp;U)</source>
        <translation>從資料夾同步更新裝置(&amp;U)…</translation>
    </message>
    <message>
        <source>传输记录(&amp;J)</source>
        <translation>傳輸記錄(&amp;J)</translation>
    </message>
    <message>
        <source>程序库(&amp;L)</source>
        <translation>程式庫(&amp;L)</translation>
    </message>
    <message>
        <source>设备与快捷方式(&amp;D)</source>
        <translation>裝置與捷徑(&amp;D)</translation>
    </message>
    <message>
        <source>快捷方式(&amp;S)</source>
        <translation>捷徑(&amp;S)</translation>
    </message>
    <message>
        <source>设置(&amp;S)…</source>
        <translation>設定(&amp;S)…</translation>
    </message>
    <message>
        <source>关于(&amp;A)</source>
        <translation>關於(&amp;A)</translation>
    </message>
</context>
<context>
    <name>PlantSettingsPage</name>
    <message>
        <source>本电脑的文件</source>
        <translation>本電腦的檔案</translation>
    </message>
    <message>
        <source>工厂数据库，连接地址：</source>
        <translation>工廠資料庫，連線位址：</translation>
    </message>
    <message>
        <source>测试连接</source>
        <translation>測試連線</translation>
    </message>
    <message>
        <source>复制本电脑的数据到这个数据库</source>
        <translation>複製本電腦的資料到這個資料庫</translation>
    </message>
    <message>
        <source>更改在下次启动客户端时生效。密码请写在 ~/.pgpass 中，不要写在地址里。</source>
        <translation>更改在下次啟動用戶端時生效。密碼請寫在 ~/.pgpass 中，不要寫在位址裡。</translation>
    </message>
    <message>
        <source>环境变量 VELKOR_DATABASE 已设置，由它决定使用哪个数据库。</source>
        <translation>環境變數 VELKOR_DATABASE 已設定，由它決定使用哪個資料庫。</translation>
    </message>
    <message>
        <source>正在读取数据库的状态…</source>
        <translation>正在讀取資料庫的狀態…</translation>
    </message>
    <message>
        <source>现在使用：本电脑的文件。</source>
        <translation>現在使用：本電腦的檔案。</translation>
    </message>
    <message>
        <source>现在使用：工厂数据库 %1，服务器应答（PostgreSQL %2）。</source>
        <translation>現在使用：工廠資料庫 %1，伺服器回應（PostgreSQL %2）。</translation>
    </message>
    <message>
        <source>现在使用：工厂数据库 %1，服务器没有应答：%2</source>
        <translation>現在使用：工廠資料庫 %1，伺服器沒有回應：%2</translation>
    </message>
    <message>
        <source>本电脑上有 %1 条传输记录等待发送到服务器。</source>
        <translation>本電腦上有 %1 條傳輸記錄等待發送到伺服器。</translation>
    </message>
    <message>
        <source>请填写工厂数据库的连接地址。</source>
        <translation>請填寫工廠資料庫的連線位址。</translation>
    </message>
    <message>
        <source>正在连接 %1…</source>
        <translation>正在連線 %1…</translation>
    </message>
    <message>
        <source>这不是有效的连接地址：%1</source>
        <translation>這不是有效的連線位址：%1</translation>
    </message>
    <message>
        <source>无法连接到这个数据库：%1</source>
        <translation>無法連線到這個資料庫：%1</translation>
    </message>
    <message>
        <source>数据库应答了，但拒绝了这台电脑：%1</source>
        <translation>資料庫有回應，但拒絕了這台電腦：%1</translation>
    </message>
    <message>
        <source>连接成功。</source>
        <translation>連線成功。</translation>
    </message>
    <message>
        <source>正在复制本电脑的数据…</source>
        <translation>正在複製本電腦的資料…</translation>
    </message>
    <message>
        <source>复制失败：%1</source>
        <translation>複製失敗：%1</translation>
    </message>
    <message>
        <source>已复制：%1 个设备，%2 个快捷方式，%3 条传输记录，%4 个同步路径。数据库中原有的内容保持不变。</source>
        <translation>已複製：%1 個裝置，%2 個捷徑，%3 條傳輸記錄，%4 個同步路徑。資料庫中原有的內容保持不變。</translation>
    </message>
    <message>
        <source>设备列表、快捷方式、传输记录和同步状态可以保存在本电脑上，也可以保存在全厂共用的 PostgreSQL 数据库中。</source>
        <translation>裝置列表、捷徑、傳輸記錄和同步狀態可以儲存在本電腦上，也可以儲存在全廠共用的 PostgreSQL 資料庫中。</translation>
    </message>
</context>
<context>
    <name>ProgramNameTexts</name>
    <message>
        <source>名称为空</source>
        <translation>名稱為空</translation>
    </message>
    <message>
        <source>名称中不能有 /</source>
        <translation>名稱中不能有 /</translation>
    </message>
</context>
<context>
    <name>QBroDlg</name>
    <message>
        <source>同步测试</source>
        <translation>同步監控：從資料夾同步更新裝置</translation>
    </message>
    <message>
        <source>当前固定IP设备</source>
        <translation>目前的固定IP裝置</translation>
    </message>
    <message>
        <source>设置监视目录</source>
        <translation>設定監視資料夾</translation>
    </message>
    <message>
        <source>开始</source>
        <translation>開始</translation>
    </message>
    <message>
        <source>清除操作记录</source>
        <translation>清除操作記錄</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>退出</translation>
    </message>
    <message>
        <source>选择被监视的目录</source>
        <translation>選擇要監視的資料夾</translation>
    </message>
    <message>
        <source>目录设置完毕，请开始监视</source>
        <translation>資料夾設定完畢，請開始監視</translation>
    </message>
    <message>
        <source>尚未设置监视目录，请先设置监视目录。</source>
        <translation>尚未設定監視資料夾，請先設定監視資料夾。</translation>
    </message>
    <message>
        <source>每10s扫描一次变动，监视开始...</source>
        <translation>每10s掃描一次變動，監視開始...</translation>
    </message>
    <message>
        <source>正在读取各设备上的文件，计算第一轮同步的预览…</source>
        <translation>正在讀取各裝置上的檔案，計算第一輪同步的預覽…</translation>
    </message>
    <message>
        <source>没有确认预览，监视没有开始，设备上的文件没有改动。</source>
        <translation>沒有確認預覽，監視沒有開始，裝置上的檔案沒有改動。</translation>
    </message>
    <message>
        <source>预览已确认：</source>
        <translation>預覽已確認：</translation>
    </message>
    <message>
        <source>%1：%2</source>
        <translation>%1：%2</translation>
    </message>
    <message>
        <source>删除已暂停</source>
        <translation>刪除已暫停</translation>
    </message>
    <message>
        <source>监视目录中已没有下面这些文件，但本轮同步没有从设备上删除它们（原因见记录）：
%1

要从设备上删除它们吗？</source>
        <translation>監視目錄中已沒有下面這些檔案，但本輪同步沒有從裝置上刪除它們（原因見記錄）：
%1

要從裝置上刪除它們嗎？</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>刪除</translation>
    </message>
    <message>
        <source>不删除</source>
        <translation>不刪除</translation>
    </message>
    <message>
        <source>没有确认删除，设备上的这些文件保留。</source>
        <translation>沒有確認刪除，裝置上的這些檔案保留。</translation>
    </message>
    <message>
        <source>已确认删除，下一轮同步删除设备上仍未改动的这些文件。</source>
        <translation>已確認刪除，下一輪同步刪除裝置上仍未改動的這些檔案。</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>监视正在运行。关闭窗口会停止监视，正在发送的文件不会发送完。
要停止监视并关闭窗口吗？</source>
        <translation>監視正在執行。關閉視窗會停止監視，正在傳送的檔案不會傳送完。
要停止監視並關閉視窗嗎？</translation>
    </message>
    <message>
        <source>预览已取消，监视没有开始，设备上的文件没有改动。</source>
        <translation>預覽已取消，監視沒有開始，裝置上的檔案沒有改動。</translation>
    </message>
    <message>
        <source>正在停止：正在发送的文件发送完后，监视结束。</source>
        <translation>正在停止：正在傳送的檔案傳送完後，監視結束。</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>发送到设备</source>
        <translation>傳送到裝置</translation>
    </message>
</context>
<context>
    <name>RegistrySettings</name>
    <message>
        <source>含有不属于设置文件的字节</source>
        <translation>含有不屬於設定檔的位元組</translation>
    </message>
    <message>
        <source>格式错误</source>
        <translation>格式錯誤</translation>
    </message>
    <message>
        <source>没有一项可读的设置</source>
        <translation>沒有任何一項可讀取的設定</translation>
    </message>
    <message>
        <source>设置文件 %1 无法读取：%2。</source>
        <translation>設定檔 %1 無法讀取：%2。</translation>
    </message>
    <message>
        <source>无法为它保存副本。</source>
        <translation>無法為它保留副本。</translation>
    </message>
    <message>
        <source>已保存一份副本：%1。</source>
        <translation>已另存一份副本：%1。</translation>
    </message>
    <message>
        <source>设备列表和设置暂时从空白开始；新添加的设备会写入新的设置文件。</source>
        <translation>裝置清單與設定暫時從空白開始；新增的裝置會寫入新的設定檔。</translation>
    </message>
</context>
<context>
    <name>ReplaceQuestion</name>
    <message>
        <source>大小未知</source>
        <translation>大小未知</translation>
    </message>
    <message>
        <source>%1（%2字节）</source>
        <translation>%1（%2位元組）</translation>
    </message>
    <message>
        <source>修改时间未知</source>
        <translation>修改時間未知</translation>
    </message>
    <message>
        <source>%1：%2，%3</source>
        <translation>%1：%2，%3</translation>
    </message>
    <message>
        <source>（较新）</source>
        <translation>（較新）</translation>
    </message>
</context>
<context>
    <name>ResultCode</name>
    <message>
        <source>执行成功。</source>
        <translation>執行成功。</translation>
    </message>
    <message>
        <source>CF卡头：卡头未插入主机。</source>
        <translation>CF卡頭：卡頭未插入主機。</translation>
    </message>
    <message>
        <source>CF卡头：执行命令错误。</source>
        <translation>CF卡頭：執行命令錯誤。</translation>
    </message>
    <message>
        <source>CF卡头：等待卡挂载到USB。</source>
        <translation>CF卡頭：等待卡掛載到USB。</translation>
    </message>
    <message>
        <source>CF卡头：等待卡挂载到主机。</source>
        <translation>CF卡頭：等待卡掛載到主機。</translation>
    </message>
    <message>
        <source>CF卡头：用户终止操作。</source>
        <translation>CF卡頭：使用者終止操作。</translation>
    </message>
    <message>
        <source>CF卡头：切换模式错误。</source>
        <translation>CF卡頭：切換模式錯誤。</translation>
    </message>
    <message>
        <source>CF卡头：执行超时。</source>
        <translation>CF卡頭：執行逾時。</translation>
    </message>
    <message>
        <source>CF卡头：执行错误。</source>
        <translation>CF卡頭：執行錯誤。</translation>
    </message>
    <message>
        <source>CF卡头：空闲。</source>
        <translation>CF卡頭：閒置。</translation>
    </message>
    <message>
        <source>通信：设备正在忙。稍后重试。</source>
        <translation>通訊：裝置忙碌中。稍後重試。</translation>
    </message>
    <message>
        <source>通信：接收返回数据超时，可能网速太慢。稍后重试。</source>
        <translation>通訊：接收回傳資料逾時，可能網路速度太慢。稍後重試。</translation>
    </message>
    <message>
        <source>通信：网络数据无法到达目标设备。稍后重试</source>
        <translation>通訊：網路資料無法到達目標裝置。稍後重試</translation>
    </message>
    <message>
        <source>文件：本地文件错误，可能它正被其它程序独占读写。请检查。</source>
        <translation>檔案：本機檔案錯誤，可能正被其他程式獨佔讀寫。請檢查。</translation>
    </message>
    <message>
        <source>命令：未知命令，尚未实现。</source>
        <translation>命令：未知命令，尚未實作。</translation>
    </message>
    <message>
        <source>发生了其它错误，错误代码为：%1</source>
        <translation>發生了其他錯誤，錯誤代碼為：%1</translation>
    </message>
    <message>
        <source>操作已取消。</source>
        <translation>操作已取消。</translation>
    </message>
    <message>
        <source>通信：传输停滞，数据连接长时间没有进展。稍后重试。</source>
        <translation>通訊：傳輸停滯，資料連線長時間沒有進展。稍後重試。</translation>
    </message>
    <message>
        <source>文件：不是普通文件（管道、套接字或设备文件），已跳过。</source>
        <translation>檔案：不是一般檔案（管道、通訊端或裝置檔案），已略過。</translation>
    </message>
    <message>
        <source>设备上的文件大小与本地不符。</source>
        <translation>裝置上的檔案大小與本機不符。</translation>
    </message>
    <message>
        <source>文件：本地文件无法读取，请检查它是否存在及读取权限。</source>
        <translation>檔案：無法讀取本機檔案，請檢查檔案是否存在及讀取權限。</translation>
    </message>
    <message>
        <source>文件：本地文件在发送过程中变短了。</source>
        <translation>檔案：本機檔案在傳送過程中變短了。</translation>
    </message>
    <message>
        <source>文件：文件大于4GB，设备无法保存。</source>
        <translation>檔案：檔案大於4GB，裝置無法儲存。</translation>
    </message>
    <message>
        <source>%1（%2）</source>
        <translation>%1（%2）</translation>
    </message>
    <message>
        <source>文件：另一个本地文件与它只有大小写不同，设备上只能保存其中一个。</source>
        <translation>檔案：另一個本機檔案與它只有大小寫不同，裝置上只能儲存其中一個。</translation>
    </message>
    <message>
        <source>设备报告了错误。</source>
        <translation>裝置回報了錯誤。</translation>
    </message>
    <message>
        <source>名称含有换行等控制字符，不能在设备与电脑之间传输。</source>
        <translation>名稱含有換行等控制字元，不能在裝置與電腦之間傳輸。</translation>
    </message>
    <message>
        <source>路径太长，无法发送到设备。</source>
        <translation>路徑太長，無法傳送到裝置。</translation>
    </message>
    <message>
        <source>设备路径不能含有“.”或“..”。</source>
        <translation>裝置路徑不能含有「.」或「..」。</translation>
    </message>
    <message>
        <source>本地文件名不是有效的 UTF-8 编码，无法原样发送到设备。</source>
        <translation>本機檔名不是有效的 UTF-8 編碼，無法原樣傳送到裝置。</translation>
    </message>
    <message>
        <source>文件：本地磁盘已满。请腾出空间后重试。</source>
        <translation>檔案：本機磁碟已滿。請騰出空間後重試。</translation>
    </message>
    <message>
        <source>文件：本地文件系统是只读的，无法写入。</source>
        <translation>檔案：本機檔案系統為唯讀，無法寫入。</translation>
    </message>
    <message>
        <source>文件：没有读写这个本地文件或文件夹的权限。</source>
        <translation>檔案：沒有讀寫這個本機檔案或資料夾的權限。</translation>
    </message>
    <message>
        <source>文件：本地文件名或路径太长。</source>
        <translation>檔案：本機檔名或路徑太長。</translation>
    </message>
    <message>
        <source>文件：这个名称在本电脑上不安全：名称不能是“.”或“..”，也不能含有“/”或空字符。</source>
        <translation>檔案：這個名稱在本電腦上不安全：名稱不能是「.」或「..」，也不能含有「/」或空字元。</translation>
    </message>
    <message>
        <source>文件：本地目标是符号链接，不会写到它指向的位置。</source>
        <translation>檔案：本機目標是符號連結，不會寫到它指向的位置。</translation>
    </message>
    <message>
        <source>文件：本地文件操作失败。</source>
        <translation>檔案：本機檔案操作失敗。</translation>
    </message>
    <message>
        <source>有两个来源会写到同一个位置，已拒绝。</source>
        <translation>有兩個來源會寫到同一個位置，已拒絕。</translation>
    </message>
    <message>
        <source>文件夹层次太深（可能是设备列出的文件夹循环），已停止。</source>
        <translation>資料夾層次太深（可能是裝置列出的資料夾形成循環），已停止。</translation>
    </message>
    <message>
        <source>文件：本地文件夹无法读取，其中的文件没有传输。</source>
        <translation>檔案：本機資料夾無法讀取，其中的檔案沒有傳輸。</translation>
    </message>
    <message>
        <source>不是可用的 IPv4 单播地址。</source>
        <translation>不是可用的 IPv4 單播位址。</translation>
    </message>
    <message>
        <source>文件或文件夹不存在</source>
        <translation>檔案或資料夾不存在</translation>
    </message>
    <message>
        <source>存储读写错误</source>
        <translation>儲存空間讀寫錯誤</translation>
    </message>
    <message>
        <source>路径被设备拒绝</source>
        <translation>路徑被裝置拒絕</translation>
    </message>
    <message>
        <source>同名文件已存在</source>
        <translation>同名檔案已存在</translation>
    </message>
    <message>
        <source>路径中的一部分不是文件夹</source>
        <translation>路徑中有一部分不是資料夾</translation>
    </message>
    <message>
        <source>这是一个文件夹</source>
        <translation>這是一個資料夾</translation>
    </message>
    <message>
        <source>设备存储空间已满</source>
        <translation>裝置儲存空間已滿</translation>
    </message>
    <message>
        <source>设备报告错误 %1</source>
        <translation>裝置回報錯誤 %1</translation>
    </message>
    <message>
        <source>%1（%2）。</source>
        <translation>%1（%2）。</translation>
    </message>
    <message>
        <source>。</source>
        <translation>。</translation>
    </message>
    <message>
        <source>文件：本地路径中的一部分是文件，不是文件夹。</source>
        <translation>檔案：本機路徑中有一部分是檔案，不是資料夾。</translation>
    </message>
    <message>
        <source>设备上的文件已被其它传输改写</source>
        <translation>裝置上的檔案已被其他傳輸改寫</translation>
    </message>
    <message>
        <source>设备上的文件内容与发送的不一致：读回的数据有错。</source>
        <translation>裝置上的檔案內容與傳送的不一致：讀回的資料有錯。</translation>
    </message>
    <message>
        <source>目标位置已有同名文件，已跳过，没有替换。</source>
        <translation>目標位置已有同名檔案，已略過，沒有替換。</translation>
    </message>
    <message>
        <source>同名文件已存在。请换一个名字。</source>
        <translation>同名檔案已存在。請換一個名稱。</translation>
    </message>
    <message>
        <source>文件：本地已有同名的文件夹，文件不能替换它。</source>
        <translation>檔案：本機已有同名的資料夾，檔案不能替換它。</translation>
    </message>
    <message>
        <source>这个地址上回答的不是目录中的那台设备，没有读写任何文件。</source>
        <translation>這個位址上回答的不是目錄中的那臺裝置，沒有讀寫任何檔案。</translation>
    </message>
    <message>
        <source>通信：设备回答的数据端口不可用（超出 1–65535，或是设备自己的命令、查找或固件端口），没有传输任何数据。</source>
        <translation>通訊：裝置回答的資料埠不可用（超出 1–65535，或是裝置自己的命令、搜尋或韌體埠），沒有傳輸任何資料。</translation>
    </message>
    <message>
        <source>设备上这个名称是另一种条目（文件或文件夹），或文件和文件夹同名，无法确定会删除哪一个，没有删除。</source>
        <translation>裝置上這個名稱是另一種條目（檔案或資料夾），或檔案和資料夾同名，無法確定會刪除哪一個，沒有刪除。</translation>
    </message>
    <message>
        <source>已开始，等待设备的结果。</source>
        <translation>已開始，等待裝置的結果。</translation>
    </message>
    <message>
        <source>设备没有回答，不知道它是否已经完成。</source>
        <translation>裝置沒有回答，不知道它是否已經完成。</translation>
    </message>
    <message>
        <source>通信：设备的回答无法识别（格式或内容不对）。</source>
        <translation>通訊：裝置的回答無法識別（格式或內容不對）。</translation>
    </message>
    <message>
        <source>通信：设备中断了连接（连接被重置）。稍后重试。</source>
        <translation>通訊：裝置中斷了連線（連線被重設）。稍後重試。</translation>
    </message>
    <message>
        <source>通信：%1 上的设备回答的数据端口不可用（超出 1–65535，或是设备自己的命令、查找或固件端口），没有传输任何数据。</source>
        <translation>通訊：%1 上的裝置回答的資料埠不可用（超出 1–65535，或是裝置自己的命令、搜尋或韌體埠），沒有傳輸任何資料。</translation>
    </message>
</context>
<context>
    <name>SendList</name>
    <message>
        <source>没有要发送的文件。</source>
        <translation>沒有要傳送的檔案。</translation>
    </message>
    <message>
        <source>%1：文件不存在</source>
        <translation>%1：檔案不存在</translation>
    </message>
    <message>
        <source>%1：无法读取</source>
        <translation>%1：無法讀取</translation>
    </message>
    <message>
        <source>%1：不是普通文件（管道、套接字或设备文件）</source>
        <translation>%1：不是一般檔案（管道、通訊端或裝置檔案）</translation>
    </message>
    <message>
        <source>以下文件无法发送，什么都没有发送：</source>
        <translation>以下檔案無法傳送，什麼都沒有傳送：</translation>
    </message>
</context>
<context>
    <name>SyncCommands</name>
    <message>
        <source>无法打开文件夹</source>
        <translation>無法開啟資料夾</translation>
    </message>
    <message>
        <source>监视模块在 %1 秒内没有结束，随程序一起结束</source>
        <translation>監視模組在 %1 秒內沒有結束，隨程式一起結束</translation>
    </message>
    <message>
        <source>无法接收中断信号</source>
        <translation>無法接收中斷訊號</translation>
    </message>
    <message>
        <source>试运行：不发送也不删除任何文件</source>
        <translation>試執行：不傳送也不刪除任何檔案</translation>
    </message>
    <message>
        <source>未加 --delete，本轮不删除列为删除的文件</source>
        <translation>未加 --delete，本輪不刪除列為刪除的檔案</translation>
    </message>
    <message>
        <source>文件夹中没有文件：第一轮不删除任何文件</source>
        <translation>資料夾中沒有檔案：第一輪不刪除任何檔案</translation>
    </message>
    <message>
        <source>无法列出设备上的文件：%1</source>
        <translation>無法列出裝置上的檔案：%1</translation>
    </message>
    <message>
        <source>已是最新</source>
        <translation>已是最新</translation>
    </message>
    <message>
        <source>%1 个待上传</source>
        <translation>%1 個待上傳</translation>
    </message>
    <message>
        <source>%1 个待替换</source>
        <translation>%1 個待替換</translation>
    </message>
    <message>
        <source>%1 个待删除</source>
        <translation>%1 個待刪除</translation>
    </message>
    <message>
        <source>%1 个拒绝发送</source>
        <translation>%1 個拒絕傳送</translation>
    </message>
    <message>
        <source>，</source>
        <translation>，</translation>
    </message>
    <message>
        <source>上传 %1</source>
        <translation>上傳 %1</translation>
    </message>
    <message>
        <source>替换 %1</source>
        <translation>替換 %1</translation>
    </message>
    <message>
        <source>删除 %1</source>
        <translation>刪除 %1</translation>
    </message>
    <message>
        <source>也由 %1 镜像</source>
        <translation>也由 %1 鏡像</translation>
    </message>
    <message>
        <source>拒绝 %1：%2</source>
        <translation>拒絕 %1：%2</translation>
    </message>
    <message>
        <source>应是 1 到 %1 之间的数</source>
        <translation>應是 1 到 %1 之間的數</translation>
    </message>
    <message>
        <source>应是 0 或更大的整数</source>
        <translation>應是 0 或更大的整數</translation>
    </message>
    <message>
        <source>没有给出文件夹</source>
        <translation>沒有給出資料夾</translation>
    </message>
    <message>
        <source>只能给出一个文件夹</source>
        <translation>只能給出一個資料夾</translation>
    </message>
    <message>
        <source>%1 个保留</source>
        <translation>%1 個保留</translation>
    </message>
    <message>
        <source>保留 %1：%2</source>
        <translation>保留 %1：%2</translation>
    </message>
    <message>
        <source>试运行不记下确认，不能同时使用</source>
        <translation>試執行不記下確認，不能同時使用</translation>
    </message>
    <message>
        <source>应是 设备:文件名，文件在设备的根目录中</source>
        <translation>應是 裝置:檔名，檔案在裝置的根目錄中</translation>
    </message>
    <message>
        <source>同步的设备中没有这台设备</source>
        <translation>同步的裝置中沒有這台裝置</translation>
    </message>
    <message>
        <source>%1 个暂不删除</source>
        <translation>%1 個暫不刪除</translation>
    </message>
    <message>
        <source>暂不删除 %1：%2</source>
        <translation>暫不刪除 %1：%2</translation>
    </message>
</context>
<context>
    <name>SyncPreview</name>
    <message>
        <source>监视目录里没有监视标记文件%1，可能没有挂载</source>
        <translation>監視目錄裡沒有監視標記檔案%1，可能沒有掛載</translation>
    </message>
    <message>
        <source>监视目录已不在原来的文件系统上，可能没有挂载</source>
        <translation>監視目錄已不在原來的檔案系統上，可能沒有掛載</translation>
    </message>
    <message>
        <source>要删除 %1 个文件（共 %2 个同步的文件），超过了限定</source>
        <translation>要刪除 %1 個檔案（共 %2 個同步的檔案），超過了限定</translation>
    </message>
</context>
<context>
    <name>TransferCommands</name>
    <message>
        <source>已中断：%1 个文件中有 %2 个已到达</source>
        <translation>已中斷：%1 個檔案中有 %2 個已到達</translation>
    </message>
    <message>
        <source>设备上的文件在读取期间被改动</source>
        <translation>裝置上的檔案在讀取期間被改動</translation>
    </message>
    <message>
        <source>无法列出设备上的文件夹</source>
        <translation>無法列出裝置上的資料夾</translation>
    </message>
    <message>
        <source>无法搜索本地文件</source>
        <translation>無法搜尋本機檔案</translation>
    </message>
    <message>
        <source>无法确定目标位置已有哪些文件：%1</source>
        <translation>無法確定目標位置已有哪些檔案：%1</translation>
    </message>
    <message>
        <source>已下载 %1/%2 个文件，%3，用时 %4 秒（%5/秒）</source>
        <translation>已下載 %1/%2 個檔案，%3，耗時 %4 秒（%5/秒）</translation>
    </message>
    <message>
        <source>已上传 %1/%2 个文件，%3，用时 %4 秒（%5/秒）</source>
        <translation>已上傳 %1/%2 個檔案，%3，耗時 %4 秒（%5/秒）</translation>
    </message>
    <message>
        <source>跳过 1 个已存在的文件：</source>
        <translation>略過 1 個已存在的檔案：</translation>
    </message>
    <message>
        <source>跳过 %1 个已存在的文件：</source>
        <translation>略過 %1 個已存在的檔案：</translation>
    </message>
    <message>
        <source>文件夹不存在（--parents 可以创建它）</source>
        <translation>資料夾不存在（--parents 可以建立它）</translation>
    </message>
    <message>
        <source>文件或文件夹不存在</source>
        <translation>檔案或資料夾不存在</translation>
    </message>
    <message>
        <source>正在搜索：%1 个文件，%2</source>
        <translation>正在搜尋：%1 個檔案，%2</translation>
    </message>
    <message>
        <source>应是 size、content 或 none</source>
        <translation>應是 size、content 或 none</translation>
    </message>
    <message>
        <source>标准输出只能接收一个设备文件</source>
        <translation>標準輸出只能接收一個設備檔案</translation>
    </message>
    <message>
        <source>标准输入只能写到设备上的文件，不能写到文件夹</source>
        <translation>標準輸入只能寫到設備上的檔案，不能寫到資料夾</translation>
    </message>
    <message>
        <source>标准输出用来传送文件，不能同时用 --json</source>
        <translation>標準輸出用來傳送檔案，不能同時用 --json</translation>
    </message>
    <message>
        <source>标准输入只能单独写到一个设备文件</source>
        <translation>標準輸入只能單獨寫到一個設備檔案</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>正在运行的 Velkor Nav 没有响应</source>
        <translation>正在執行的 Velkor Nav 沒有回應</translation>
    </message>
    <message>
        <source>设置文件无法读取</source>
        <translation>設定檔無法讀取</translation>
    </message>
</context>
<context>
    <name>CtlArguments</name>
    <message>
        <source>未知选项</source>
        <translation>未知選項</translation>
    </message>
    <message>
        <source>这个选项不带值</source>
        <translation>這個選項不帶值</translation>
    </message>
    <message>
        <source>缺少这个选项的值</source>
        <translation>缺少這個選項的值</translation>
    </message>
</context>
<context>
    <name>DiffCommands</name>
    <message>
        <source>设备上没有这个文件</source>
        <translation>設備上沒有這個檔案</translation>
    </message>
</context>
<context>
    <name>LocalJournalSchema</name>
    <message>
        <source>日志文件 %1 的结构版本是 %2，比本程序的 %3 新：它保持原样；请在这台电脑上更新 Velkor Nav</source>
        <translation>記錄檔 %1 的結構版本是 %2，比本程式的 %3 新：它保持原樣；請在這台電腦上更新 Velkor Nav</translation>
    </message>
</context>
<context>
    <name>PlantDatabase</name>
    <message>
        <source>不是 postgresql:// 连接地址</source>
        <translation>不是 postgresql:// 連線位址</translation>
    </message>
    <message>
        <source>%1 的值含有“;”</source>
        <translation>%1 的值含有「;」</translation>
    </message>
    <message>
        <source>工厂数据库的结构版本是 %1，比本程序的 %2 新：请在这台电脑上更新 Velkor Nav</source>
        <translation>工廠資料庫的結構版本是 %1，比本程式的 %2 新：請在這台電腦上更新 Velkor Nav</translation>
    </message>
    <message>
        <source>工厂数据库需要结构版本 %1，这个角色无权创建它（请以它的所有者运行 velkorctl db migrate）：</source>
        <translation>工廠資料庫需要結構版本 %1，這個角色無權建立它（請以它的擁有者執行 velkorctl db migrate）：</translation>
    </message>
    <message>
        <source>数据库结构：</source>
        <translation>資料庫結構：</translation>
    </message>
    <message>
        <source>服务器刚才没有回应</source>
        <translation>伺服器剛才沒有回應</translation>
    </message>
    <message>
        <source>这个角色可以读取工厂数据库，但不能写入</source>
        <translation>這個角色可以讀取工廠資料庫，但不能寫入</translation>
    </message>
    <message>
        <source>没有回应</source>
        <translation>沒有回應</translation>
    </message>
    <message>
        <source>拒绝了登录</source>
        <translation>拒絕了登入</translation>
    </message>
    <message>
        <source>拒绝了：这个角色无权这样做</source>
        <translation>拒絕了：這個角色無權這樣做</translation>
    </message>
    <message>
        <source>数据库结构比本程序的新</source>
        <translation>資料庫結構比本程式的新</translation>
    </message>
    <message>
        <source>没有这个角色可用的数据库结构</source>
        <translation>沒有這個角色可用的資料庫結構</translation>
    </message>
    <message>
        <source>拒绝了这项操作</source>
        <translation>拒絕了這項操作</translation>
    </message>
</context>
<context>
    <name>PlantSetup</name>
    <message>
        <source>无法把设置写入 %1</source>
        <translation>無法把設定寫入 %1</translation>
    </message>
    <message>
        <source>设备列表没有复制：%1</source>
        <translation>設備清單沒有複製：%1</translation>
    </message>
    <message>
        <source>传输记录没有复制：%1</source>
        <translation>傳輸記錄沒有複製：%1</translation>
    </message>
    <message>
        <source>同步状态没有复制</source>
        <translation>同步狀態沒有複製</translation>
    </message>
</context>
<context>
    <name>PasswordFile</name>
    <message>
        <source>密码无法保存到 %1：请自己写进去（host:port:database:user:password，权限 0600），连接地址中不要带密码</source>
        <translation>密碼無法儲存到 %1：請自己寫進去（host:port:database:user:password，權限 0600），連線位址中不要帶密碼</translation>
    </message>
</context>
<context>
    <name>PlantCatalogueStore</name>
    <message>
        <source>工厂数据库是新的或已被替换：本电脑保留上次读取的设备列表副本（velkorctl db restore 把它恢复到工厂数据库）</source>
        <translation>工廠資料庫是新的或已被替換：本電腦保留上次讀取的設備清單副本（velkorctl db restore 把它恢復到工廠資料庫）</translation>
    </message>
</context>
<context>
    <name>MirrorOwnership</name>
    <message>
        <source>不是从监视目录发送的文件</source>
        <translation>不是從監視目錄傳送的檔案</translation>
    </message>
    <message>
        <source>发送后在设备上改过</source>
        <translation>傳送後在裝置上改過</translation>
    </message>
    <message>
        <source>上次预览之后在设备上有了变动</source>
        <translation>上次預覽之後在裝置上有了變動</translation>
    </message>
</context>
<context>
    <name>CDlgLibraryRelease</name>
    <message>
        <source>发布批准的版本</source>
        <translation>發佈批准的版本</translation>
    </message>
    <message>
        <source>设备</source>
        <translation>裝置</translation>
    </message>
    <message>
        <source>设备上的文件</source>
        <translation>裝置上的檔案</translation>
    </message>
    <message>
        <source>计划</source>
        <translation>計畫</translation>
    </message>
    <message>
        <source>结果</source>
        <translation>結果</translation>
    </message>
    <message>
        <source>发送(&amp;S)</source>
        <translation>傳送(&amp;S)</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>關閉</translation>
    </message>
    <message>
        <source>正在读取设备上的程序…</source>
        <translation>正在讀取裝置上的程式…</translation>
    </message>
    <message>
        <source>不知道设备的地址：请先在设备列表中连接它</source>
        <translation>不知道裝置的位址：請先在裝置列表中連線它</translation>
    </message>
    <message>
        <source>正在发送 %1 …</source>
        <translation>正在傳送 %1 …</translation>
    </message>
    <message>
        <source>无法读取：%1</source>
        <translation>無法讀取：%1</translation>
    </message>
    <message>
        <source>没有要发送的文件。</source>
        <translation>沒有要傳送的檔案。</translation>
    </message>
    <message>
        <source>将发送 %1 个文件；%2 个在机床上已修改的文件发送时会逐个询问（默认保留）。</source>
        <translation>將傳送 %1 個檔案；%2 個在機床上已修改的檔案傳送時會逐一詢問（預設保留）。</translation>
    </message>
    <message>
        <source>设备 %1 上的 %2 在机床上已修改，与批准的 %3 r%4 不同。
要用批准的版本替换它吗？替换前，机床上的副本先收回到程序库（待审核）；收回失败则保留。</source>
        <translation>裝置 %1 上的 %2 在機床上已修改，與批准的 %3 r%4 不同。
要用批准的版本替換它嗎？替換前，機床上的副本先收回到程式庫（待審核）；收回失敗則保留。</translation>
    </message>
    <message>
        <source>机床上已修改</source>
        <translation>機床上已修改</translation>
    </message>
    <message>
        <source>替换</source>
        <translation>替換</translation>
    </message>
    <message>
        <source>保留</source>
        <translation>保留</translation>
    </message>
    <message>
        <source>没有要发送的文件：在机床上已修改的文件都保留。</source>
        <translation>沒有要傳送的檔案：在機床上已修改的檔案都保留。</translation>
    </message>
    <message>
        <source>正在发送…</source>
        <translation>正在傳送…</translation>
    </message>
    <message>
        <source>正在停止：当前的文件不会在设备上完成…</source>
        <translation>正在停止：目前的檔案不會在裝置上完成…</translation>
    </message>
    <message>
        <source>已停止：已发送 %1 个文件，%2 个未发送。</source>
        <translation>已停止：已傳送 %1 個檔案，%2 個未傳送。</translation>
    </message>
    <message>
        <source>已发送 %1 个文件，%2 个未发送。</source>
        <translation>已傳送 %1 個檔案，%2 個未傳送。</translation>
    </message>
    <message>
        <source>已保留：未确认替换</source>
        <translation>已保留：未確認替換</translation>
    </message>
    <message>
        <source>保留了 %1 个在机床上已修改的文件。</source>
        <translation>保留了 %1 個在機床上已修改的檔案。</translation>
    </message>
</context>
<context>
    <name>LibraryOrigin</name>
    <message>
        <source>%1 %2，由 %4 批准用于 %3</source>
        <translation>%1 %2，由 %4 批准用於 %3</translation>
    </message>
    <message>
        <source>%1 %2（%3 的批准版本是 r%4）</source>
        <translation>%1 %2（%3 的批准版本是 r%4）</translation>
    </message>
    <message>
        <source>%1 %2（未批准用于 %3）</source>
        <translation>%1 %2（未批准用於 %3）</translation>
    </message>
    <message>
        <source>%1 %2，由 %4 批准用于 %3（设备组 %5）</source>
        <translation>%1 %2，由 %4 批准用於 %3（裝置組 %5）</translation>
    </message>
</context>
<context>
    <name>ProgramRelease</name>
    <message>
        <source>发送 %1 %2 到 %3（缺少）</source>
        <translation>傳送 %1 %2 到 %3（缺少）</translation>
    </message>
    <message>
        <source>用 %1 %2 替换 %3（设备上是 %4，版本较旧）</source>
        <translation>用 %1 %2 替換 %3（裝置上是 %4，版本較舊）</translation>
    </message>
    <message>
        <source>用 %1 %2 替换 %3（机床上已修改，已确认替换）</source>
        <translation>用 %1 %2 替換 %3（機床上已修改，已確認替換）</translation>
    </message>
    <message>
        <source>保留 %1：机床上已修改；要替换请按名称确认</source>
        <translation>保留 %1：機床上已修改；要替換請依名稱確認</translation>
    </message>
    <message>
        <source>%1 %2：已是批准版本</source>
        <translation>%1 %2：已是批准版本</translation>
    </message>
    <message>
        <source>不动 %1：不在程序库中</source>
        <translation>不動 %1：不在程式庫中</translation>
    </message>
    <message>
        <source>%1 在预览之后出现在设备上，保留，未发送</source>
        <translation>%1 在預覽之後出現在裝置上，保留，未傳送</translation>
    </message>
    <message>
        <source>%1 在预览之后已不在设备上，未发送</source>
        <translation>%1 在預覽之後已不在裝置上，未傳送</translation>
    </message>
    <message>
        <source>%1 在预览之后有改动，保留，未替换</source>
        <translation>%1 在預覽之後有變動，保留，未替換</translation>
    </message>
    <message>
        <source>已发送 %1 r%2 到 %3，已读回核对</source>
        <translation>已傳送 %1 r%2 到 %3，已讀回核對</translation>
    </message>
    <message>
        <source>%1 未发送：已停止</source>
        <translation>%1 未傳送：已停止</translation>
    </message>
    <message>
        <source>%1 未能发送：%2</source>
        <translation>%1 未能傳送：%2</translation>
    </message>
    <message>
        <source>机床上的副本已收回为 %1 r%2（待审核）；</source>
        <translation>機床上的副本已收回為 %1 r%2（待審核）；</translation>
    </message>
    <message>
        <source>%1 未能收回到程序库，未替换：%2</source>
        <translation>%1 未能收回到程式庫，未替換：%2</translation>
    </message>
    <message>
        <source>保留 %1：机床上已修改，程序库中已有它（%2 %3）；要替换请按名称确认</source>
        <translation>保留 %1：機床上已修改，程式庫中已有它（%2 %3）；要替換請依名稱確認</translation>
    </message>
</context>
<context>
    <name>LibraryMatrix</name>
    <message>
        <source>读取设备(&amp;D)</source>
        <translation>讀取裝置(&amp;D)</translation>
    </message>
    <message>
        <source>设备（行）持有的已批准程序（列）</source>
        <translation>裝置（列）持有的已批准程式（欄）</translation>
    </message>
    <message>
        <source>读取</source>
        <translation>讀取</translation>
    </message>
    <message>
        <source>已读取 %1 台设备</source>
        <translation>已讀取 %1 台裝置</translation>
    </message>
    <message>
        <source>正在读取程序库…</source>
        <translation>正在讀取程式庫…</translation>
    </message>
    <message>
        <source>地址未知</source>
        <translation>位址未知</translation>
    </message>
    <message>
        <source>正在读取…</source>
        <translation>正在讀取…</translation>
    </message>
    <message>
        <source>正在读取 %1 台设备…</source>
        <translation>正在讀取 %1 台裝置…</translation>
    </message>
    <message>
        <source>无应答</source>
        <translation>無回應</translation>
    </message>
    <message>
        <source>出错</source>
        <translation>出錯</translation>
    </message>
    <message>
        <source>已读取</source>
        <translation>已讀取</translation>
    </message>
    <message>
        <source>批准 r%1</source>
        <translation>批准 r%1</translation>
    </message>
    <message>
        <source>设备上 r%1</source>
        <translation>裝置上 r%1</translation>
    </message>
    <message>
        <source>来自设备组 %1</source>
        <translation>來自裝置組 %1</translation>
    </message>
</context>
<context>
    <name>LibraryReviewPanel</name>
    <message>
        <source>批准用于该机床</source>
        <translation>批准用於該機床</translation>
    </message>
    <message>
        <source>也批准用于其他设备…</source>
        <translation>也批准用於其他裝置…</translation>
    </message>
    <message>
        <source>搁置</source>
        <translation>擱置</translation>
    </message>
    <message>
        <source>程序</source>
        <translation>程式</translation>
    </message>
    <message>
        <source>版本</source>
        <translation>版本</translation>
    </message>
    <message>
        <source>机床</source>
        <translation>機床</translation>
    </message>
    <message>
        <source>收回时间</source>
        <translation>收回時間</translation>
    </message>
    <message>
        <source>批准版本</source>
        <translation>批准版本</translation>
    </message>
    <message>
        <source>说明</source>
        <translation>說明</translation>
    </message>
    <message>
        <source>无</source>
        <translation>無</translation>
    </message>
    <message>
        <source>没有待审核的版本</source>
        <translation>沒有待審核的版本</translation>
    </message>
    <message>
        <source>正在比较…</source>
        <translation>正在比較…</translation>
    </message>
    <message>
        <source>该机床没有批准的版本，无可比较</source>
        <translation>該機床沒有批准的版本，無可比較</translation>
    </message>
    <message>
        <source>%1 %2 已批准用于 %3</source>
        <translation>%1 %2 已批准用於 %3</translation>
    </message>
    <message>
        <source>%1 %2 已搁置，仍在程序库中</source>
        <translation>%1 %2 已擱置，仍在程式庫中</translation>
    </message>
    <message>
        <source>批准 %1 %2</source>
        <translation>批准 %1 %2</translation>
    </message>
    <message>
        <source>除 %1 外，还要批准用于哪些设备和设备组？</source>
        <translation>除 %1 外，還要批准用於哪些裝置和裝置組？</translation>
    </message>
    <message>
        <source>设备组 %1</source>
        <translation>裝置組 %1</translation>
    </message>
</context>
<context>
    <name>LibraryStateColumn</name>
    <message>
        <source>未读取校验</source>
        <translation>未讀取校驗</translation>
    </message>
    <message>
        <source>不是程序库中的版本</source>
        <translation>不是程式庫中的版本</translation>
    </message>
    <message>
        <source>未批准</source>
        <translation>未批准</translation>
    </message>
    <message>
        <source>批准 r%1</source>
        <translation>批准 r%1</translation>
    </message>
</context>
<context>
    <name>CDlgLibraryGroups</name>
    <message>
        <source>加入设备组(&amp;A)</source>
        <translation>加入裝置組(&amp;A)</translation>
    </message>
    <message>
        <source>移出设备组(&amp;R)</source>
        <translation>移出裝置組(&amp;R)</translation>
    </message>
    <message>
        <source>设备组</source>
        <translation>裝置組</translation>
    </message>
    <message>
        <source>设备组名称（新的名称即新建）</source>
        <translation>裝置組名稱（新的名稱即新建）</translation>
    </message>
    <message>
        <source>U码，多个用空格分开</source>
        <translation>U碼，多個用空格分開</translation>
    </message>
    <message>
        <source>设备组：</source>
        <translation>裝置組：</translation>
    </message>
    <message>
        <source>成员：</source>
        <translation>成員：</translation>
    </message>
    <message>
        <source>设备列表中的设备：</source>
        <translation>裝置清單中的裝置：</translation>
    </message>
    <message>
        <source>不是 U码：%1</source>
        <translation>不是 U碼：%1</translation>
    </message>
    <message>
        <source>请选择设备列表中的设备或输入 U码</source>
        <translation>請選擇裝置清單中的裝置或輸入 U碼</translation>
    </message>
    <message>
        <source>设备组 %1：%2 台设备加入</source>
        <translation>裝置組 %1：%2 台裝置加入</translation>
    </message>
    <message>
        <source>设备组 %1：%2 台设备移出</source>
        <translation>裝置組 %1：%2 台裝置移出</translation>
    </message>
    <message>
        <source>请选择要移出的成员</source>
        <translation>請選擇要移出的成員</translation>
    </message>
</context>
<context>
    <name>MachineRequestDevice</name>
    <message>
        <source>没有地址，无法连接设备</source>
        <translation>沒有位址，無法連線裝置</translation>
    </message>
    <message>
        <source>设备又有应答了</source>
        <translation>裝置又有回應了</translation>
    </message>
    <message>
        <source>未能从机床收回 %1：%2</source>
        <translation>未能從機床收回 %1：%2</translation>
    </message>
    <message>
        <source>从机床收回 %1：%2</source>
        <translation>從機床收回 %1：%2</translation>
    </message>
    <message>
        <source>批准在处理期间有变化，请在机床上重新请求</source>
        <translation>批准在處理期間有變化，請在機床上重新請求</translation>
    </message>
    <message>
        <source>%1 在机床上已修改且未能收回，未替换</source>
        <translation>%1 在機床上已修改且未能收回，未替換</translation>
    </message>
    <message>
        <source>请求在处理期间已改动，未回复</source>
        <translation>請求在處理期間已改動，未回覆</translation>
    </message>
    <message>
        <source>无法读取机床请求 %1：%2</source>
        <translation>無法讀取機床請求 %1：%2</translation>
    </message>
    <message>
        <source>机床请求 %1（%2）：%3</source>
        <translation>機床請求 %1（%2）：%3</translation>
    </message>
    <message>
        <source>机床请求 %1（%2）：已由 %3 上的服务处理</source>
        <translation>機床請求 %1（%2）：已由 %3 上的服務處理</translation>
    </message>
    <message>
        <source>未批准用于这台设备</source>
        <translation>未批准用於這台裝置</translation>
    </message>
    <message>
        <source>未知程序</source>
        <translation>未知程式</translation>
    </message>
    <message>
        <source>机床请求 %1（%2）：%3；未能回复：%4</source>
        <translation>機床請求 %1（%2）：%3；未能回覆：%4</translation>
    </message>
    <message>
        <source>机床请求 %1（%2）：%3；已回复 %4</source>
        <translation>機床請求 %1（%2）：%3；已回覆 %4</translation>
    </message>
</context>
<context>
    <name>CDlgLibraryService</name>
    <message>
        <source>服务机床请求</source>
        <translation>服務機床請求</translation>
    </message>
    <message>
        <source>正在停止：正在处理的设备处理完后停止…</source>
        <translation>正在停止：正在處理的裝置處理完後停止…</translation>
    </message>
    <message>
        <source>正在服务：机床上保存的请求会自动回复，机床上修改的程序会收回程序库</source>
        <translation>正在服務：機床上儲存的請求會自動回覆，機床上修改的程式會收回程式庫</translation>
    </message>
    <message>
        <source>未在服务</source>
        <translation>未在服務</translation>
    </message>
    <message>
        <source>停止(&amp;S)</source>
        <translation>停止(&amp;S)</translation>
    </message>
    <message>
        <source>开始(&amp;S)</source>
        <translation>開始(&amp;S)</translation>
    </message>
    <message>
        <source>没有设备有批准的程序</source>
        <translation>沒有裝置有批准的程式</translation>
    </message>
    <message>
        <source>开始服务 %1 台设备</source>
        <translation>開始服務 %1 台裝置</translation>
    </message>
    <message>
        <source>已停止服务</source>
        <translation>已停止服務</translation>
    </message>
</context>
<context>
    <name>RevisionDiffView</name>
    <message>
        <source>%1：第一个不同的字节在偏移 %2 处</source>
        <translation>%1：第一個不同的位元組在位移 %2 處</translation>
    </message>
</context>
</TS>